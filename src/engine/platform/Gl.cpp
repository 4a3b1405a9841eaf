/*
 * Compiles and links shader programs, and uploads named pictures as GL textures when they are
 * first asked for. Both stages of a program start with the same head, prelude then defines, and a
 * failure leaves its message in the caller's string. Uniform locations and texture ids are kept in
 * maps, and each map is emptied when what it describes is replaced: a relinked program, or a new
 * generation of the picture library. The GL context has to be current for all of it, destructors
 * included.
 */
#include "engine/platform/Gl.h"

#include <vector>

#include "engine/render/Textures.h"

namespace eng {

const char* shaderPrelude() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

namespace {
GLuint compile(GLenum type, const std::string& text, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The log length may be 0; one zeroed byte still gives a terminated, empty string to
        // append.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& vertex, const std::string& fragment, const std::string& defines,
                      std::string& error) {
    const std::string head = std::string(shaderPrelude()) + defines;
    GLuint vs = compile(GL_VERTEX_SHADER, head + vertex, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, head + fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Still attached, the shaders are only marked here and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    // The old program is replaced only once the new one has linked, so a failed build leaves the
    // previous one usable.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    uniforms_.clear();
    return true;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    // An absent name is stored as -1 too, so GL is asked for it once.
    uniforms_.emplace(name, loc);
    return loc;
}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
    textures_.clear();
}

GLuint TextureCache::upload(const TextureImage& img, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    const GLint wrap = img.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // The default minifying filter expects mipmaps; without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}

GLuint TextureCache::get(const std::string& name) {
    if (textures().generation() != generation_) {
        clear();  // a picture was added or replaced: make them again from the library
        generation_ = textures().generation();
    }
    const std::string& key = name.empty() ? std::string("white") : name;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    const TextureImage* img = textures().get(key);
    if (!img) return get("white");
    // Repeating pictures get mipmaps, clamped ones do not.
    const GLuint id = upload(*img, img->repeat);
    textures_.emplace(key, id);
    return id;
}

}  // namespace eng
