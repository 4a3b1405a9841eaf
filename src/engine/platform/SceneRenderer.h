// The forward renderer of the 3D world: sky, lit low-poly meshes with vertex colours and
// textures, one sun, a few point lights and distance fog, drawn into an offscreen target at
// the render scale and scaled up to the window.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/DebugLineRenderer.h"
#include "engine/platform/Gl.h"
#include "engine/platform/RenderQuality.h"
#include "engine/platform/WorldView.h"
#include "engine/render/Particles.h"

namespace eng {

class Scene;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs the GL context current. False with the reason.
    bool init(std::string& error);
    // Draws the scene's world into the window's framebuffer (`width` x `height` pixels).
    void render(Scene& scene, int width, int height, const RenderQuality& quality);
    // Size of the offscreen target of the last frame (0 when drawn straight to the window).
    int targetWidth() const { return targetW_; }
    int targetHeight() const { return targetH_; }
    TextureCache& textures() { return textures_; }
    // Drops meshes that nobody holds any more; the window calls it now and then.
    void collectGarbage();
    // The particle sprites of the last frame (kept, so its storage is reused).
    const ParticleBatch& particles() const { return particles_; }
    // Draw calls the last frame spent on particles (at most one per blend mode).
    int particleDraws() const { return particleDraws_; }

private:
    struct GpuMesh;
    struct LitShader;
    struct FrameLook;
    // The lit program of a preset for a surface with `lights` lamps, textured or plain, built on
    // first use (a program that will not build falls back to the preset's fullest one).
    LitShader& litShader(int program, int lights, bool textured, bool skinned);
    bool buildLit(LitShader& s, int program, int lights, bool textured, bool skinned, std::string& error);
    // Makes `s` current with this frame's camera, sun and fog set on it.
    LitShader& useLit(LitShader& s);
    void drawItems(const std::vector<DrawItem>& items, const WorldView& w, const QualityPreset& preset);
    GpuMesh& gpuMesh(const MeshPtr& mesh);
    void drawParticles(const WorldView& w, const glm::vec3& fogColor);
    void drawSpriteRun(const std::vector<ParticleVertex>& run);
    void ensureTarget(int w, int h, int samples);
    void releaseTarget();

    // Per preset (per-vertex light, per pixel, with highlights), lamp count, texturing and skinning.
    std::unique_ptr<LitShader> lit_[3][kMaxItemLights + 1][2][2];
    LitShader* current_ = nullptr;
    std::unique_ptr<FrameLook> look_;
    std::uint64_t frame_ = 0;
    GlProgram sky_[2];  // by day, and with the stars
    GlProgram blit_;
    GlProgram grade_;  // the screen effect
    GLuint emptyVao_ = 0;
    GlProgram particleProgram_;
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    std::size_t particleQuadCap_ = 0;  // quads the index buffer covers
    ParticleBatch particles_;
    int particleDraws_ = 0;
    TextureCache textures_;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    // Offscreen target: a colour texture (+depth) and, with MSAA, a multisampled pair resolved into it.
    GLuint fbo_ = 0, colorTex_ = 0, depthRb_ = 0, msFbo_ = 0, msColorRb_ = 0, msDepthRb_ = 0;
    int targetW_ = 0, targetH_ = 0, targetSamples_ = 0;
    DebugLineRenderer debugLines_;
    std::vector<glm::mat4> outlineBones_;  // kept, so its storage is reused
};

}  // namespace eng
