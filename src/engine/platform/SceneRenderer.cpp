/*
 * Draws one frame of a scene with OpenGL. render() picks the target, either the window itself or
 * an offscreen one that is scaled to it afterwards, then gathers the world and draws opaque items,
 * sky, outlines, transparent items, particles, debug lines and held items in that order.
 * Frame-wide values go into look_, and useLit() copies them to a lit program when the frame first
 * needs it. Lit programs are variants of one source, chosen per item by litShader(); gpuMesh()
 * uploads meshes that are new or changed. init() has to succeed before render(), with the GL
 * context current throughout.
 */
#include "engine/platform/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/render/PostProcess.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {

// Goes ahead of both lit stages, so the same function can work per vertex or per pixel. Sky light
// blends from uGround for a normal pointing down to uAmbient for one pointing up. uSunDir is the
// way the light travels, hence the minus. A lamp's range sits in uPointPos.w, and its strength
// falls with the square of the range left: at distance 1 of range 4 it is 0.75 * 0.75 = 0.5625,
// and zero from the range on.
const char* kLighting = R"(
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uGround;
#if POINTS > 0
uniform vec4 uPointPos[POINTS];
uniform vec3 uPointColor[POINTS];
#endif
vec3 lightAt(vec3 p, vec3 n) {
    vec3 l = mix(uGround, uAmbient, n.y * 0.5 + 0.5);
    l += uSunColor * max(dot(n, -uSunDir), 0.0);
    // As many lamps as the surface has, fixed when the program is built: the software
    // rasteriser runs both sides of a branch, so a loop cut short at run time costs its full length.
#if POINTS > 0
    for (int i = 0; i < POINTS; ++i) {
        vec3 to = uPointPos[i].xyz - p;
        float dist = length(to);
        float a = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        l += uPointColor[i] * (a * a) * max(dot(n, to / max(dist, 1e-4)), 0.0);
    }
#endif
    return l;
}
)";

// The attribute locations have to match the ones gpuMesh() sets up. A vertex follows a single
// bone, whose number arrives as a float and is rounded by adding 0.5 before the cut to int. The
// bone moves the vertex first, in the mesh's own space; the model matrix follows.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aBone;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
#if SKINNED
uniform mat4 uBones[MAX_BONES];
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
#if !PER_PIXEL
out vec3 vLight;
#endif
void main() {
    vec4 lp = vec4(aPos, 1.0);
    vec3 ln = aNormal;
#if SKINNED
    mat4 b = uBones[int(aBone + 0.5)];
    lp = b * lp;
    ln = mat3(b) * ln;
#endif
    vec4 wp = uModel * lp;
    vWorld = wp.xyz;
    vNormal = normalize(uNormalMat * ln);
    vColor = aColor;
    vUv = aUv;
#if !PER_PIXEL
    vLight = lightAt(vWorld, vNormal);
#endif
    gl_Position = uViewProj * wp;
}
)";

// An unlit surface skips light and highlight but still gets its emission and fog. Emission is
// added after the light, so it shows in the dark. Fog follows squared distance times squared
// density: at distance 50 and density 0.02 the product is 1, so 1 - exp(-1), about 63%, is fog
// colour.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
#if !PER_PIXEL
in vec3 vLight;
#endif
uniform vec4 uColor;
uniform vec4 uEmission;
uniform int uUnlit;
#if TEXTURED
uniform sampler2D uTex;
#endif
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
#if TEXTURED
    base *= texture(uTex, vUv);  // most surfaces are plain: their programs have no fetch at all
#endif
    vec3 col = base.rgb;
    if (uUnlit == 0) {
#if PER_PIXEL
        vec3 n = normalize(vNormal);
        col *= lightAt(vWorld, n);
#if SPECULAR
        vec3 v = normalize(uCameraPos - vWorld);
        col += uSunColor * 0.18 * pow(max(dot(n, normalize(v - uSunDir)), 0.0), 24.0);
#endif
#else
        col *= vLight;
#endif
    }
    col += uEmission.rgb;
    vec3 e = vWorld - uCameraPos;  // the square of the distance is all the fog needs: no root
    col = mix(col, uFogColor, 1.0 - exp(-dot(e, e) * (uFogDensity * uFogDensity)));
    fragColor = vec4(col, base.a);
}
)";

// One triangle made from the vertex number alone, with no buffer: vertices 0, 1 and 2 land at
// (-1,-1), (3,-1) and (-1,3), which covers the whole screen.
const char* kFullscreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: the sky only fills what the world left
}
)";

// The sky's point behind each pixel is linear across the screen, so the corners' points are
// interpolated instead of each pixel multiplying by the inverse view.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vPoint;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vPoint = uInvViewProj * vec4(p, 0.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray is the unprojected point minus the camera. Above the horizon the square root moves
// the colour quickly towards the zenith; below it the horizon darkens to 60%, reached at dir.y =
// -0.25. The sun is a tight disc (power 900) inside a wide glow (power 12). Stars come from a hash
// of the direction's cell, so they keep their place in the sky as the camera turns.
const char* kSkyFragment = R"(
in vec4 vPoint;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uStars;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vPoint.xyz / vPoint.w - uCameraPos);
    float up = dir.y;
    vec3 col = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(clamp(up, 0.0, 1.0)))
                         : mix(uHorizon, uHorizon * 0.6, clamp(-up * 4.0, 0.0, 1.0));
    float s = max(dot(dir, -uSunDir), 0.0);
    col += uSunColor * (pow(s, 900.0) * 3.0 + pow(s, 12.0) * 0.2);
#if STARS
    // A program of its own: the rasteriser would pay for the hash on every pixel of a day sky too.
    if (up > 0.0) {
        vec3 cell = floor(dir * 420.0);
        float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        col += vec3(step(0.998, h) * uStars * clamp(up * 3.0, 0.0, 1.0));
    }
#endif
    fragColor = vec4(col, 1.0);
}
)";

const char* kBlitFragment = R"(
in vec2 vNdc;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, vNdc * 0.5 + 0.5).rgb, 1.0); }
)";

// The screen effect, multiplied over the world's picture: a warm tint, darker towards the corners.
const char* kGradeFragment = R"(
in vec2 vNdc;
uniform vec3 uTint;
uniform float uVignette;
out vec4 fragColor;
void main() {
    float d = length(vNdc * vec2(1.0, 0.8));
    float v = 1.0 - uVignette * smoothstep(0.6, 1.5, d);
    fragColor = vec4(uTint * v, 1.0);
}
)";

// Camera-facing sprites: the shape comes from the corner coordinates, so no texture is needed.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
out vec4 vParams;
void main() {
    vWorld = aPos;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// vParams carries the corner coordinates in xy, the shape number in z and, in w, a flag that makes
// a sprite ignore uLight. Shapes are compared at the halves, so 0, 1, 2 and 3 are told apart
// despite small interpolation errors. Fog mixes blended sprites towards its colour but only dims
// additive ones, because adding fog colour would brighten the picture behind them.
const char* kParticleFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec4 vParams;
uniform vec3 uLight;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    vec2 c = vParams.xy;
    float r = length(c);
    float shape = vParams.z;
    float a;
    if (shape < 0.5) {
        a = exp(-r * r * 3.2) * (1.0 - smoothstep(0.75, 1.0, r));      // soft blob
    } else if (shape < 1.5) {
        a = 1.0 - smoothstep(0.6, 1.0, r);                              // crisp dot
    } else if (shape < 2.5) {
        vec2 q = abs(c) * vec2(1.0, 1.45);
        a = 1.0 - smoothstep(0.82, 1.0, max(q.x, q.y));                 // flake
    } else {
        vec2 q = abs(c);
        float rays = max((1.0 - smoothstep(0.0, 0.16, q.x)) * (1.0 - q.y),
                         (1.0 - smoothstep(0.0, 0.16, q.y)) * (1.0 - q.x));
        a = clamp(max(rays, exp(-r * r * 9.0)), 0.0, 1.0);              // four-pointed glint
    }
    a *= vColor.a;
    if (a < 0.003) discard;
    vec3 col = vColor.rgb * (vParams.w > 0.5 ? vec3(1.0) : uLight);
    float d = length(vWorld - uCameraPos) * uFogDensity;
    float fog = clamp(1.0 - exp(-d * d), 0.0, 1.0);
    if (uAdditive == 1) {
        fragColor = vec4(col * (1.0 - fog), a);
    } else {
        fragColor = vec4(mix(col, uFogColor, fog), a);
    }
}
)";

void setVec3(GLint loc, const glm::vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }

// Lamps a preset's programs take at most: none lit per vertex, four and eight per pixel.
int lampsOf(int program) { return program <= 0 ? 0 : program == 1 ? 4 : kMaxItemLights; }

// The lamps an item takes and in which order, as one number, so an unchanged set is not sent again.
std::uint64_t lightKey(const DrawItem& item) {
    // The count starts at bit 40 and each lamp index takes five bits in order: lamps 3 then 1 give
    // (2 << 40) | 3 | (1 << 5). Order counts, because slot i of the shader holds the item's lamp
    // i.
    std::uint64_t k = static_cast<std::uint64_t>(item.lightCount) << 40;
    for (int i = 0; i < item.lightCount && i < kMaxItemLights; ++i) k |= static_cast<std::uint64_t>(item.lights[i] & 0x1f) << (5 * i);
    return k;
}


}  // namespace

// One variant of the lit program, with its uniform locations and the values last sent to it. GL
// keeps uniforms per program, so these records still hold after other programs have been in use.
struct SceneRenderer::LitShader {
    GlProgram program;
    bool built = false, failed = false;
    int lamps = 0;           // the lamps its source was built for
    std::uint64_t frame = 0;  // the frame whose camera, sun and fog it holds
    // What was last set on it this frame: set again only when it changes.
    int unlit = -1;
    // No lightKey() value has all bits set, so the first item that needs lamps sends them; unlit =
    // -1 works the same way.
    std::uint64_t lights = ~0ull;
    // Uniforms a variant was built without stay at -1, which glUniform calls ignore.
    GLint model = -1, normalMat = -1, color = -1, emission = -1, unlitLoc = -1, bones = -1;
    GLint pointPos = -1, pointColor = -1;
};

// The frame's camera, sun, sky light and fog, set on each lit program the first time it is used.
struct SceneRenderer::FrameLook {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 camera{0.0f}, sunDir{0.0f, -1.0f, 0.0f}, sunColor{0.0f}, ambient{0.0f}, ground{0.0f}, fog{0.0f};
    float fogDensity = 0.0f;
    glm::vec4 pointPos[kMaxItemLights] = {};
    glm::vec3 pointColor[kMaxItemLights] = {};
    int points = 0;
};

struct SceneRenderer::GpuMesh {
    // Weak, so the GL copy does not keep the mesh alive; once it has expired, collectGarbage()
    // drops the buffers.
    std::weak_ptr<Mesh> owner;
    std::uint64_t revision = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint boneVbo = 0;  // per-vertex bone numbers of a skinned mesh
    // Runs whenever a slot in meshes_ is erased or reset, so the GL context has to be current
    // there too.
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        if (boneVbo) glDeleteBuffers(1, &boneVbo);
    }
};

SceneRenderer::SceneRenderer() : look_(std::make_unique<FrameLook>()) {}

// The shader programs are deleted by their own destructors after this body, so the context has to
// outlive the whole object.
SceneRenderer::~SceneRenderer() {
    meshes_.clear();
    releaseTarget();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (particleIbo_) glDeleteBuffers(1, &particleIbo_);
}

bool SceneRenderer::buildLit(LitShader& s, int program, int lights, bool textured, bool skinned, std::string& error) {
    const std::string lighting = kLighting;
    const std::string defines = "#define MAX_BONES " + std::to_string(Skin::kMaxBones) + "\n#define PER_PIXEL " +
                                (program > 0 ? "1" : "0") + "\n#define SPECULAR " + (program > 1 ? "1" : "0") +
                                "\n#define POINTS " + std::to_string(lights) + "\n#define TEXTURED " + (textured ? "1" : "0") +
                                "\n#define SKINNED " + (skinned ? "1" : "0") + "\n";
    // Set before the result is known, so a variant that fails is not compiled again at every draw.
    s.built = true;
    s.failed = !s.program.build(lighting + kLitVertex, lighting + kLitFragment, defines, error);
    if (s.failed) return false;
    GlProgram& p = s.program;
    s.lamps = lights;
    // Looked up after linking, because locations belong to the program just built; drawItems()
    // then uses them without a search by name.
    s.model = p.uniform("uModel");
    s.normalMat = p.uniform("uNormalMat");
    s.color = p.uniform("uColor");
    s.emission = p.uniform("uEmission");
    s.unlitLoc = p.uniform("uUnlit");
    s.bones = p.uniform("uBones[0]");
    s.pointPos = p.uniform("uPointPos[0]");
    s.pointColor = p.uniform("uPointColor[0]");
    return true;
}

// Finds the variant for a surface, building it on first use. Lamps past what the preset's program
// takes are cut: program 1 with 6 lamps gets the 4-lamp variant, which lights with the item's
// first four.
SceneRenderer::LitShader& SceneRenderer::litShader(int program, int lights, bool textured, bool skinned) {
    program = std::clamp(program, 0, 2);
    lights = std::clamp(lights, 0, lampsOf(program));
    auto& slot = lit_[program][lights][textured ? 1 : 0][skinned ? 1 : 0];
    if (!slot) slot = std::make_unique<LitShader>();
    if (!slot->built) {
        std::string error;
        if (!buildLit(*slot, program, lights, textured, skinned, error))
            std::fprintf(stderr, "lapak: a lit shader did not build (%s); the fullest one stands in\n", error.c_str());
    }
    if (!slot->failed) return *slot;
    // Built at start, so it is there; unused lamps in it are sent black.
    return *lit_[program][lampsOf(program)][1][skinned ? 1 : 0];
}

// Brings a lit program's frame-wide uniforms up to date. The frame number stands in for comparing
// them all: a program used by a hundred items gets the camera, sun and fog once per frame.
SceneRenderer::LitShader& SceneRenderer::useLit(LitShader& s) {
    if (current_ != &s) {
        s.program.use();
        current_ = &s;
    }
    if (s.frame != frame_) {
        GlProgram& p = s.program;
        const FrameLook& f = *look_;
        glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(f.viewProjection));
        setVec3(p.uniform("uCameraPos"), f.camera);
        setVec3(p.uniform("uSunDir"), f.sunDir);
        setVec3(p.uniform("uSunColor"), f.sunColor);
        setVec3(p.uniform("uAmbient"), f.ambient);
        setVec3(p.uniform("uGround"), f.ground);
        setVec3(p.uniform("uFogColor"), f.fog);
        glUniform1f(p.uniform("uFogDensity"), f.fogDensity);
        glUniform1i(p.uniform("uTex"), 0);
        s.frame = frame_;
        s.unlit = -1;
        // Lamp indices point into this frame's look_, so last frame's key could now mean other
        // lamps, or moved ones. Forgetting it makes the next item send them again.
        s.lights = ~0ull;
    }
    return s;
}

// Builds the shaders and buffers that depend on neither a mesh nor the window size, and stops at
// the first failure with the reason in error.
bool SceneRenderer::init(std::string& error) {
    // Each preset's plainest and fullest programs now, so a shader that will not build says so
    // at start; the ones between are built when a surface first needs them.
    for (int program = 0; program < 3; ++program)
        for (const bool skinned : {false, true})
            for (const auto& [lights, textured] : {std::pair{0, false}, std::pair{lampsOf(program), true}}) {
                // Twelve programs in all: three presets, skinned or not, plain without lamps or
                // textured with the preset's full number. litShader() falls back on the fullest
                // ones when another variant fails.
                auto& slot = lit_[program][lights][textured ? 1 : 0][skinned ? 1 : 0];
                slot = std::make_unique<LitShader>();
                if (!buildLit(*slot, program, lights, textured, skinned, error)) return false;
            }
    if (!sky_[0].build(kSkyVertex, kSkyFragment, "#define STARS 0\n", error)) return false;
    if (!sky_[1].build(kSkyVertex, kSkyFragment, "#define STARS 1\n", error)) return false;
    if (!blit_.build(kFullscreenVertex, kBlitFragment, "", error)) return false;
    if (!grade_.build(kFullscreenVertex, kGradeFragment, "", error)) return false;
    // A core profile needs a vertex array bound even for draws that make their vertices from
    // gl_VertexID; this one has no attributes.
    glGenVertexArrays(1, &emptyVao_);
    if (!particleProgram_.build(kParticleVertex, kParticleFragment, "", error)) return false;
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleIbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // The vertex array remembers the index buffer but not the GL_ARRAY_BUFFER binding, which is
    // why drawParticles() binds only the vertex buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, params)));
    glBindVertexArray(0);
    if (!debugLines_.init(error)) return false;
    return true;
}

// Deleting name 0 does nothing, so this also works with no target, or with one that has no
// multisampling. Zeroing the names is what makes ensureTarget() build anew.
void SceneRenderer::releaseTarget() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteFramebuffers(1, &msFbo_);
    glDeleteTextures(1, &colorTex_);
    glDeleteRenderbuffers(1, &depthRb_);
    glDeleteRenderbuffers(1, &msColorRb_);
    glDeleteRenderbuffers(1, &msDepthRb_);
    fbo_ = msFbo_ = colorTex_ = depthRb_ = msColorRb_ = msDepthRb_ = 0;
    targetW_ = targetH_ = targetSamples_ = 0;
}

// Keeps one offscreen target and rebuilds it whole when its size or sample count changes. A
// rebuild leaves one of its framebuffers bound, so render() binds the one it wants afterwards.
void SceneRenderer::ensureTarget(int w, int h, int samples) {
    if (fbo_ && w == targetW_ && h == targetH_ && samples == targetSamples_) return;
    releaseTarget();
    targetW_ = w;
    targetH_ = h;
    targetSamples_ = samples;
    glGenTextures(1, &colorTex_);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, so the filter must not ask for mipmaps; linear smooths the
    // picture when it is stretched over the window.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    // The blit's sampler cannot read a multisampled renderbuffer: the world is drawn into msFbo_
    // and later resolved into fbo_, whose texture the blit reads.
    if (samples > 0) {
        glGenRenderbuffers(1, &msColorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &msDepthRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepthRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColorRb_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepthRb_);
    }
}

// Returns the mesh's GL copy, made on first sight and filled again when mesh->revision has moved.
// Either step binds the mesh's vertex array, so the caller has to bind the one it draws from after
// this call.
SceneRenderer::GpuMesh& SceneRenderer::gpuMesh(const MeshPtr& mesh) {
    auto& slot = meshes_[mesh.get()];
    // A new mesh at a freed one's address must not reuse the old buffers.
    if (slot && slot->owner.lock() != mesh) slot.reset();
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->owner = mesh;
        slot->revision = mesh->revision + 1;  // forces the upload below
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    }
    if (slot->revision != mesh->revision) {
        // The index buffer binding belongs to the vertex array; without this bind the indices
        // could go into another mesh's buffer.
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                     mesh->vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        // Bone numbers are used only when there is one for each vertex; with fewer, a draw would
        // read past the buffer's end.
        if (mesh->vertexBones.size() == mesh->vertices.size() && !mesh->vertexBones.empty()) {
            if (!slot->boneVbo) glGenBuffers(1, &slot->boneVbo);
            glBindBuffer(GL_ARRAY_BUFFER, slot->boneVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertexBones.size()), mesh->vertexBones.data(),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(4);
            // One byte a vertex, not normalised: bone 7 reaches the shader as 7.0, not 7/255.
            glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, nullptr);
        } else {
            glDisableVertexAttribArray(4);
        }
        slot->revision = mesh->revision;
    }
    return *slot;
}

void SceneRenderer::collectGarbage() {
    // erase() hands back the next entry, so the loop steps on by itself only when an entry stays.
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second->owner.expired() ? meshes_.erase(it) : std::next(it);
}

// Draws the items in the order given, each with the program variant its lamps, texture and bones
// call for. Blending, culling and depth state are the caller's, which lets opaque, transparent and
// held items share it.
void SceneRenderer::drawItems(const std::vector<DrawItem>& items, const WorldView& w, const QualityPreset& preset) {
    // State set only when it changes: software GL pays for every call.
    const glm::vec4 grey(0.7f, 0.7f, 0.7f, 1.0f), none(0.0f);
    const FrameLook& f = *look_;
    // Start values that stand for nothing bound yet, so the first item binds its own. They last
    // for one call only, because other passes bind textures and vertex arrays in between.
    GLuint texture = ~0u, vao = ~0u;
    glm::vec4 pos[kMaxItemLights];
    glm::vec3 col[kMaxItemLights];
    for (const DrawItem& item : items) {
        if (item.part.indexCount == 0) continue;
        const GpuMesh& g = gpuMesh(item.mesh);
        const Material* m = item.material;
        const bool textured = m && !m->texture.empty();
        // An item whose bones would run past the end of w.bones is drawn unskinned instead.
        const bool skin = item.firstBone >= 0 && item.boneCount > 0 &&
                          static_cast<std::size_t>(item.firstBone + item.boneCount) <= w.bones.size();
        LitShader& s = useLit(litShader(preset.program, item.lightCount, textured, skin));
        const glm::vec4 color = m ? m->color : grey;
        const glm::vec4 emission = m ? m->emission : none;
        glUniformMatrix4fv(s.model, 1, GL_FALSE, glm::value_ptr(item.model));
        // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
        // model stretched 2 times in x scales the normal's x by 0.5, and the shader normalises the
        // result.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(s.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
        glUniform4f(s.color, color.r, color.g, color.b, color.a);
        glUniform4f(s.emission, emission.r, emission.g, emission.b, 0.0f);
        if (const int u = m && m->unlit ? 1 : 0; u != s.unlit) glUniform1i(s.unlitLoc, s.unlit = u);
        if (skin)
            glUniformMatrix4fv(s.bones, std::min(item.boneCount, Skin::kMaxBones), GL_FALSE,
                               glm::value_ptr(w.bones[static_cast<std::size_t>(item.firstBone)]));
        if (s.lamps > 0)
            if (const std::uint64_t key = lightKey(item); key != s.lights) {
                // The item's lamps in its program's slots; slots past them (a stand-in program) stay black.
                for (int i = 0; i < s.lamps; ++i) {
                    const bool lit = i < item.lightCount && item.lights[i] < f.points;
                    // An empty slot's range is 1, not 0, because the shader divides by it.
                    pos[i] = lit ? f.pointPos[item.lights[i]] : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
                    col[i] = lit ? f.pointColor[item.lights[i]] : glm::vec3(0.0f);
                }
                glUniform4fv(s.pointPos, s.lamps, glm::value_ptr(pos[0]));
                glUniform3fv(s.pointColor, s.lamps, glm::value_ptr(col[0]));
                s.lights = key;
            }
        if (textured)
            if (const GLuint t = textures_.get(m->texture); t != texture) glBindTexture(GL_TEXTURE_2D, texture = t);
        if (g.vao != vao) glBindVertexArray(vao = g.vao);
        // The last argument is a byte offset into the index buffer: firstIndex 300 starts at byte
        // 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.part.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.part.firstIndex) * sizeof(std::uint32_t)));
    }
}

// Draws sprites stored as four vertices each. The particle vertex array and vertex buffer have to
// be bound already, since the uploads go to whatever is bound.
void SceneRenderer::drawSpriteRun(const std::vector<ParticleVertex>& run) {
    if (run.empty()) return;
    const std::size_t quads = run.size() / 4;
    if (quads > particleQuadCap_) {
        // One shared index list of quads (0 1 2, 0 2 3), grown in doublings.
        std::size_t cap = std::max<std::size_t>(particleQuadCap_ * 2, 256);
        while (cap < quads) cap *= 2;
        // The list is rebuilt whole, since the upload replaces the old one. Starting from nothing,
        // 300 quads take the capacity from 256 to 512.
        std::vector<std::uint32_t> idx;
        idx.reserve(cap * 6);
        for (std::uint32_t q = 0; q < cap; ++q) {
            // Quad 1 gives 4 5 6, 4 6 7.
            const std::uint32_t b = q * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        particleQuadCap_ = cap;
    }
    // Orphan then fill: the driver need not wait for last frame's draw.
    const auto bytes = static_cast<GLsizeiptr>(run.size() * sizeof(ParticleVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, run.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++particleDraws_;
}

// Draws the gathered sprites in two runs, blended before additive, so the additive ones put their
// light on top instead of being covered.
void SceneRenderer::drawParticles(const WorldView& w, const glm::vec3& fogColor) {
    if (particles_.quadCount() == 0) return;
    GlProgram& p = particleProgram_;
    p.use();
    glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(w.viewProjection));
    setVec3(p.uniform("uCameraPos"), w.cameraPosition);
    setVec3(p.uniform("uLight"), w.particleLight);
    setVec3(p.uniform("uFogColor"), fogColor);
    glUniform1f(p.uniform("uFogDensity"), w.sky.fogDensity);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Sprites are tested against the world's depth but do not write it, or the faint edge of a
    // near one would cut holes in those behind.
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(p.uniform("uAdditive"), 0);
    drawSpriteRun(particles_.blended);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glUniform1i(p.uniform("uAdditive"), 1);
    drawSpriteRun(particles_.additive);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes have to be back on: glClear leaves the depth buffer alone while the mask is
    // off, and render() clears it again for the held items.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void SceneRenderer::render(Scene& scene, int width, int height, const RenderQuality& quality) {
    // A window of no size is left alone; the aspect ratio below would divide by zero.
    if (width <= 0 || height <= 0) return;
    const QualityPreset preset = presetFor(quality.level);
    const float scale = worldScale(quality, width, height);
    // On medium, a 1920x1080 window at scale 1 has 2,073,600 pixels against a budget of 1,440,000,
    // so the scale becomes about 0.833 and the target 1600x900. Each side keeps at least one
    // pixel.
    const int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::min(preset.msaaSamples, static_cast<int>(maxSamples));
    // With neither scaling nor multisampling the world goes straight to the window, which saves a
    // full-screen copy.
    const bool direct = tw == width && th == height && samples == 0;
    if (direct) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        if (fbo_) releaseTarget();
    } else {
        ensureTarget(tw, th, samples);
        glBindFramebuffer(GL_FRAMEBUFFER, samples > 0 ? msFbo_ : fbo_);
        glViewport(0, 0, tw, th);
    }

    // The aspect is the window's, not the target's, so rounding the scaled size does not skew the
    // picture.
    const WorldView w = gatherWorld(scene, static_cast<float>(width) / static_cast<float>(height), preset.maxPointLights);
    const glm::vec3 fogColor = w.sky.horizon;

    glDisable(GL_BLEND);
    // glClear obeys the scissor box and the depth mask; values left from earlier drawing could
    // keep part of the frame from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(fogColor.r, fogColor.g, fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Each lit program takes these the first time the frame uses it.
    ++frame_;
    current_ = nullptr;
    FrameLook& f = *look_;
    f.viewProjection = w.viewProjection;
    f.camera = w.cameraPosition;
    f.sunDir = w.sunDirection;
    // Without a sun its colour is black, which removes sunlight and highlight with no further
    // shader variant.
    f.sunColor = w.hasSun ? w.sunColor : glm::vec3(0.0f);
    f.ambient = w.sky.ambient;
    f.ground = w.sky.ambient * 0.45f + w.sky.horizon * 0.1f;
    f.fog = fogColor;
    f.fogDensity = w.sky.fogDensity;
    f.points = std::min(static_cast<int>(w.pointLights.size()), kMaxItemLights);
    for (int i = 0; i < f.points; ++i) {
        const PointLightInfo& l = w.pointLights[static_cast<std::size_t>(i)];
        f.pointPos[i] = glm::vec4(l.position, l.range);
        f.pointColor[i] = l.color;
    }
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal, not less: the sky is drawn at depth 1, the value the buffer was cleared to,
    // and would fail the test otherwise.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    drawItems(w.opaque, w, preset);
    // The sky after the opaque world, on the far plane behind the depth test: only the pixels
    // the world left open pay for it (all of them indoors, none).
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The zenith's brightness decides the stars: at 0.2 or more there are none, at 0.1 they show
    // at half strength, and a black zenith gives them in full.
    const float skyLight = glm::dot(w.sky.zenith, glm::vec3(0.3f, 0.59f, 0.11f));
    const float stars = std::clamp(1.0f - skyLight * 5.0f, 0.0f, 1.0f);
    GlProgram& sky = sky_[stars > 0.0f ? 1 : 0];
    sky.use();
    glUniformMatrix4fv(sky.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(w.viewProjection)));
    setVec3(sky.uniform("uCameraPos"), w.cameraPosition);
    setVec3(sky.uniform("uZenith"), w.sky.zenith);
    setVec3(sky.uniform("uHorizon"), w.sky.horizon);
    setVec3(sky.uniform("uSunDir"), w.sunDirection);
    setVec3(sky.uniform("uSunColor"), w.hasSun ? w.sunColor : glm::vec3(0.0f));
    glUniform1f(sky.uniform("uStars"), stars);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The sky bound a program of its own, so the next useLit() has to bind again.
    current_ = nullptr;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The aimed-at object's rim: the back faces of its mesh, grown a little about its centre
    // and drawn after the opaque world, so the object itself hides all but the edge. The colour
    // comes through the emission on a black base, so vertex colours never tint it.
    bool outlining = false;
    for (const MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>()) {
        if (!r->outline || !r->enabled() || r->isSky || !r->mesh || r->mesh->indices.empty()) continue;
        if (!outlining) {
            outlining = true;
            glCullFace(GL_FRONT);
            glDepthMask(GL_FALSE);
        }
        const glm::mat4 model = r->transform().worldMatrix();
        const Bounds b = r->mesh->bounds();
        const glm::vec3 centre(model * glm::vec4(b.center(), 1.0f));
        // About the same thickness on screen near and far.
        const float rim = std::clamp(glm::distance(centre, w.cameraPosition) * 0.012f, 0.012f, 0.08f);
        // Each axis grows by the rim on both sides, measured in world units so the object's scale
        // does not change the thickness. At distance 2.5 the rim is 0.03, and an extent of 0.5
        // grows by 0.56 / 0.5 = 1.12. An axis with almost no extent stays as it is, which also
        // avoids dividing by zero.
        glm::vec3 grow(1.0f);
        for (int i = 0; i < 3; ++i) {
            const float extent = glm::length(glm::vec3(model[i])) * b.size()[i];
            if (extent > 1e-4f) grow[i] = (extent + 2.0f * rim) / extent;
        }
        // Read from the right: move the centre to the origin, grow, move back, then place in the
        // world. Growing about the mesh's own origin would push the rim to one side when the
        // centre lies elsewhere.
        const glm::mat4 shell = model * glm::translate(glm::mat4(1.0f), b.center()) * glm::scale(glm::mat4(1.0f), grow) *
                                glm::translate(glm::mat4(1.0f), -b.center());
        // A skinned mesh's rim follows its pose.
        const Skin* skin = r->mesh->vertexBones.empty() ? nullptr : r->skin.get();
        outlineBones_.clear();
        if (skin) skin->palette(outlineBones_);
        LitShader& s = useLit(litShader(preset.program, 0, false, !outlineBones_.empty()));
        if (s.unlit != 1) glUniform1i(s.unlitLoc, s.unlit = 1);
        glUniform4f(s.color, 0.0f, 0.0f, 0.0f, 1.0f);
        // Normals play no part in an unlit colour, so no real normal matrix is worked out.
        const glm::mat3 identity(1.0f);
        glUniformMatrix3fv(s.normalMat, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix4fv(s.model, 1, GL_FALSE, glm::value_ptr(shell));
        glUniform4f(s.emission, r->outlineColor.r, r->outlineColor.g, r->outlineColor.b, 0.0f);
        if (!outlineBones_.empty())
            glUniformMatrix4fv(s.bones, static_cast<GLsizei>(outlineBones_.size()), GL_FALSE, glm::value_ptr(outlineBones_[0]));
        const GpuMesh& g = gpuMesh(r->mesh);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r->mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    if (outlining) {
        glCullFace(GL_BACK);
        glDepthMask(GL_TRUE);
    }
    // Transparent items are tested against depth but do not write it, so one never hides another;
    // how they cover each other depends on the order of w.transparent.
    if (!w.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawItems(w.transparent, w, preset);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Particles last among the world: depth-tested, not written, far systems first.
    particles_.clear();
    particleDraws_ = 0;
    gatherParticles(scene, w.cameraPosition, w.cameraRight, w.cameraUp, particles_);
    drawParticles(w, fogColor);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    // Debug lines (F9: navmesh and agents' paths), depth-tested against the world.
    debugLines_.handleKeys(scene.input());
    debugLines_.draw(w.viewProjection);
    // What the player holds, over everything of the world: its own depth, so a wall right in
    // front never cuts into the hand.
    if (!w.viewModels.empty()) {
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        drawItems(w.viewModels, w, preset);
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
    }
    glDisable(GL_DEPTH_TEST);

    if (!direct) {
        if (samples > 0) {
            // Resolves the samples into the plain texture. A multisample resolve needs both
            // rectangles to be the same size, so the scaling is left to the draw below.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
            glBlitFramebuffer(0, 0, tw, th, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        blit_.use();
        glUniform1i(blit_.uniform("uTex"), 0);
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
    if (const PostProcessVolume* pp = scene.findObjectOfType<PostProcessVolume>(); pp && pp->enabled()) {
        // Blended onto the finished picture: one pass of a few instructions a pixel.
        glEnable(GL_BLEND);
        // Multiplies the picture by the shader's output: 0.8 on screen under 0.5 becomes 0.4, and
        // a white tint without vignette changes nothing.
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        grade_.use();
        glUniform3fv(grade_.uniform("uTint"), 1, &pp->tint.x);
        glUniform1f(grade_.uniform("uVignette"), pp->vignette);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }
}

}  // namespace eng
