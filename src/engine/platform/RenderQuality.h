// The three quality presets and the render scale, as the settings choose them.
#pragma once

#include <cmath>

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
    int maxPixels;       // the world is drawn at no more pixels than this (0: as many as the window)
};

// Medium keeps a large window to what a 1600x900 one costs: the world's pixels are most of a
// frame's work on a software rasteriser, and the scaled-up picture still reads at that size.
inline QualityPreset presetFor(int level) {
    if (level <= 0) return {0, 0, 0, 0};
    if (level == 1) return {1, 4, 0, 1600 * 900};
    return {2, 8, 4, 0};
}

// Render scale kept to what still reads: a quarter of the window up to twice it.
inline float clampRenderScale(float s) { return s != s ? 1.0f : s < 0.25f ? 0.25f : s > 2.0f ? 2.0f : s; }

// The scale the world is drawn at in a `width` x `height` window: the setting, kept to the
// preset's pixel budget.
inline float worldScale(const RenderQuality& q, int width, int height) {
    float s = clampRenderScale(q.renderScale);
    const QualityPreset p = presetFor(q.level);
    const double pixels = static_cast<double>(width) * static_cast<double>(height) * s * s;
    if (p.maxPixels > 0 && pixels > p.maxPixels) s *= static_cast<float>(std::sqrt(p.maxPixels / pixels));
    return s;
}

}  // namespace eng
