// The effect templates from the particle looks of data/effects.json (the town's builder is
// buildEffects in content/TownBuilders.h).
#pragma once

#include <string>

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

// Registers the effect templates with the looks of the file at `path`, every value held to the
// particle system's ranges (a warning each, once, at load). A missing or bad file, or an effect
// it lacks, is a developer-log line: that effect shows no particles, except the broken and
// dirty looks, which keep the templates registered before. Returns the effects read.
int addEffectTemplates(eng::Scene& scene, const std::string& path);

}  // namespace lapak
