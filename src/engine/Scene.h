// The one scene: owns its objects, runs the frame loop in fixed steps and holds the services
// every component reaches (time, input, random, audio, tweens, templates, routines).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace eng {

class Input;
class Random;
class Audio;
class Tweens;
class RoutineScheduler;
class DelayedCalls;
class PhysicsWorld;
class NavWorld;

// A template builds an object tree (unparented); the scene names and places the copy.
using TemplateFactory = std::function<SceneObject&(Scene&)>;

class Scene {
public:
    Scene();
    ~Scene();
    // Back to an empty scene being built, as a new one would be; input, random and audio (with
    // whatever plays them) stay, the record of what the old scene played does not. The script
    // driver's `load` rebuilds the game on it.
    void reset();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    void destroy(SceneObject& obj);
    void destroy(Component& c);
    // Calls onCreate of everything built since the last call (scene building ends with this).
    void flushCreated();

    // Templates
    void addTemplate(const std::string& id, TemplateFactory factory);
    bool hasTemplate(const std::string& id) const;
    // A copy named id + "(Clone)", created and wired before this returns; nullptr (with a
    // developer-log line) when there is no such template.
    SceneObject* instantiate(const std::string& id, SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& t, SceneObject* parent = nullptr) { return instantiate(t.id, parent); }
    std::vector<std::string> templateIds() const;

    // Look-ups in scene order (roots in creation order, each depth first).
    const std::vector<SceneObject*>& roots() const { return roots_; }
    std::vector<SceneObject*> findByTag(std::string_view tag, bool includeInactive = false) const;
    SceneObject* findWithTag(std::string_view tag) const;
    // First object of that name, letter case ignored, active or not.
    SceneObject* findByName(std::string_view name) const;
    // "/Canvas/Hud/TextWaktu"
    SceneObject* findPath(std::string_view path) const;
    std::vector<Component*> componentsOfType(std::string_view typeName, bool includeInactive = true) const;
    // Things doomed to go at the end of the frame are no longer found.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        Component* c = firstOfType(typeid(T), &isA<T>, includeInactive);
        return c ? dynamic_cast<T*>(c) : nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        const std::vector<Component*>& found = allOfType(typeid(T), &isA<T>, includeInactive);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    // Visits objects in scene order until f returns false.
    void forEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& f) const;
    std::size_t objectCount() const { return objects_.size(); }

    // The frame loop: one call is one frame of Time::kFrame game seconds.
    void step();
    void run(int frames);
    // Runs whole frames until `seconds` of game time (at time scale 1) have passed.
    void runSeconds(double seconds);

    // Services
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return *input_; }
    Random& random() { return *random_; }
    // Draws that change only how the town looks (people's clothes, who walks the street), apart
    // from random() so that they never move the game's own draws; seeded with it.
    Random& cosmeticRandom() { return *cosmeticRandom_; }
    Audio& audio() { return *audio_; }
    Tweens& tweens() { return *tweens_; }
    RoutineScheduler& routines() { return *routines_; }
    DelayedCalls& delayed() { return *delayed_; }
    // Colliders, bodies, triggers and ray casts; stepped every Time::kFixed.
    PhysicsWorld* physics() { return physics_.get(); }
    const PhysicsWorld* physics() const { return physics_.get(); }
    // The scene is being destroyed (components hear onDisable/onDestroy for the last time).
    bool tearingDown() const { return tearingDown_; }
    // The game asked to end (a quit button): the program finishes the frame and exits.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The navmesh and the crowd of NavAgents; the crowd moves once per frame after the
    // components' updates, routines and tweens, before their late updates.
    NavWorld& nav() { return *nav_; }
    const NavWorld& nav() const { return *nav_; }
    // Called once per fixed step after the components' fixed updates (physics hooks here).
    void setFixedStepHook(std::function<void(float)> hook) { fixedHook_ = std::move(hook); }

    // Called by components and objects
    void componentAdded(Component& c);
    void activeChanged(SceneObject& obj);
    void enabledChanged(Component& c);
    void rootsChanged(SceneObject& obj, SceneObject* oldParent);
    // Scene order, activity or the set of objects or components changed: look-ups by type
    // build their index anew.
    void structureChanged() { ++structure_; }
    // Goes up with every such change: a look-up kept since the same count is still good.
    std::uint64_t structure() const { return structure_; }

private:
    template <class T>
    static bool isA(Component* c) {
        return dynamic_cast<T*>(c) != nullptr;
    }
    using TypeTest = bool (*)(Component*);
    // Components that pass `test` (a dynamic_cast to the type asked for), in scene order; kept
    // until the structure changes, so a burst of look-ups walks the scene once.
    const std::vector<Component*>& allOfType(const std::type_info& type, TypeTest test, bool includeInactive) const;
    Component* firstOfType(const std::type_info& type, TypeTest test, bool includeInactive) const;
    void refreshTypeIndex() const;
    void tick(int phase);
    void teardown();
    void createPending();
    void createOne(Component& c);
    void startPending();
    void deliverEnable(Component& c);
    void deliverDisable(Component& c, bool objectWentInactive);
    void finishComponent(Component& c);
    void destroyPending();

    Time time_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Random> cosmeticRandom_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<DelayedCalls> delayed_;
    std::function<void(float)> fixedHook_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<NavWorld> nav_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;  // update order = creation order
    // Per fixed step, frame and late frame: components_ less those whose call is the empty default.
    std::vector<Component*> ticking_[3];
    struct TypeIndex;
    std::unique_ptr<TypeIndex> types_;  // look-ups by type, see allOfType
    std::uint64_t structure_ = 1;
    std::vector<Component*> toCreate_;
    std::vector<Component*> toStart_;
    std::vector<SceneObject*> toDestroy_;
    std::vector<Component*> componentsToDestroy_;
    std::vector<std::pair<std::string, TemplateFactory>> templates_;
    double fixedAccumulator_ = 0.0;
    int buildDepth_ = 1;  // the scene starts out being built; flushCreated() ends that
    bool tearingDown_ = false;
    bool quitRequested_ = false;
};

}  // namespace eng
