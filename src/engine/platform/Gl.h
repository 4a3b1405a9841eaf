// Small GL helpers for the window's drawing: shader programs and textures. Everything keeps to
// what both GL 3.3 core and GLES 3.0 offer, so a phone build can share it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <epoxy/gl.h>

namespace eng {

struct TextureImage;

// The first line(s) every shader needs on this context: "#version 330 core" or the GLES form.
const char* shaderPrelude();

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `defines` goes between the prelude and the source ("#define X 1\n"). False with the
    // compiler's log in `error`.
    bool build(const std::string& vertex, const std::string& fragment, const std::string& defines, std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);  // cached look-up, -1 when absent
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::map<std::string, GLint> uniforms_;
};

// GL textures for the pictures of `eng::textures()`, made on first use.
class TextureCache {
public:
    ~TextureCache();
    // The texture for `name`; the "white" picture for an empty or unknown name.
    GLuint get(const std::string& name);
    static GLuint upload(const TextureImage& img, bool mipmaps);
    void clear();

private:
    std::map<std::string, GLuint> textures_;
    std::uint64_t generation_ = 0;
};

}  // namespace eng
