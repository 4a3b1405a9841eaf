// The three quality presets and the render scale, as the settings choose them.
#pragma once

namespace eng {

struct RenderQuality {
    int level = 1;            // 0 low, 1 medium, 2 high
    float renderScale = 1.0f; // the world is drawn at this fraction of the window, then scaled up
};

// What each preset means for the renderer.
struct QualityPreset {
    int program;         // 0 light per vertex, 1 per pixel, 2 per pixel with sun highlights
    int maxPointLights;  // lamps lighting the world, nearest first
    int msaaSamples;     // 0: none
};

inline QualityPreset presetFor(int level) {
    if (level <= 0) return {0, 0, 0};
    if (level == 1) return {1, 4, 0};
    return {2, 8, 4};
}

// Render scale kept to what still reads: a quarter of the window up to twice it.
inline float clampRenderScale(float s) { return s != s ? 1.0f : s < 0.25f ? 0.25f : s > 2.0f ? 2.0f : s; }

}  // namespace eng
