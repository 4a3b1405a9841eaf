// Builds the tutorial: its sixteen steps on "Sistem" (first, so that the subsystems that teach
// them can take their step), then the dialogue panel, the dialogue handler, the conversations
// from data/dialog, Kakek's step, the banner, the tutorial panel and its check list.
#pragma once

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace lapak {

class TutorialManager;
struct TownWiring;
class RaycastMaster;

void addTutorialSteps(eng::Scene& scene, eng::SceneObject& sistem, TutorialManager& manager);
void buildTutorial(eng::Scene& scene, TownWiring& w, RaycastMaster& ray);

}  // namespace lapak
