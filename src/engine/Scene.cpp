#include "engine/Scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/DelayedCalls.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Random.h"
#include "engine/TextCase.h"
#include "engine/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DebugDraw.h"

namespace eng {

namespace {
// Lets the by-name table be searched with a string_view, without making a string each time.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
}  // namespace

// Look-ups by type walk one flat list of the live components in scene order instead of the
// object tree, and ask dynamic_cast once per dynamic type rather than once per component.

struct Scene::TypeIndex {
    struct Entry {
        Component* c;
        int type;     // dense id of the component's dynamic type
        bool active;  // its object and every one above it are active
    };
    struct Query {
        std::vector<signed char> match;  // by dynamic type id: -1 not asked yet, 0 no, 1 yes
        std::uint64_t at[2] = {0, 0};    // structure the lists below were made at (active only, all)
        std::vector<Component*> found[2];
    };
    std::uint64_t builtAt = 0;
    std::vector<Entry> entries;
    // Keyed by the type_info's address: cheap to hash, and a type met under two addresses only
    // costs a second id, never a wrong answer.
    std::unordered_map<const std::type_info*, int> typeIds;
    std::unordered_map<std::type_index, Query> queries;
    // By type name (the script driver's look-ups): per dynamic type id, -1 not asked yet, 0 no, 1 yes.
    std::unordered_map<std::string, std::vector<signed char>, NameHash, std::equal_to<>> byName;
    // Dynamic types whose per-frame calls are the empty default (Component::kIdle* bits).
    std::unordered_map<std::type_index, std::uint8_t> idle;

    int idOf(const std::type_info& t) {
        return typeIds.try_emplace(&t, static_cast<int>(typeIds.size())).first->second;
    }
};

Scene::Scene()
    : input_(std::make_unique<Input>()),
      random_(std::make_unique<Random>()),
      cosmeticRandom_(std::make_unique<Random>(2)),
      audio_(std::make_unique<Audio>()),
      tweens_(std::make_unique<Tweens>()),
      routines_(std::make_unique<RoutineScheduler>(time_.time, time_.unscaledTime, time_.frameCount)),
      delayed_(std::make_unique<DelayedCalls>(time_.time)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      nav_(std::make_unique<NavWorld>(*this)),
      types_(std::make_unique<TypeIndex>()) {}

Scene::~Scene() { teardown(); }

void Scene::reset() {
    teardown();
    roots_.clear();
    components_.clear();
    for (auto& list : ticking_) list.clear();
    toCreate_.clear();
    toStart_.clear();
    toDestroy_.clear();
    componentsToDestroy_.clear();
    templates_.clear();
    fixedHook_ = nullptr;
    nav_.reset();
    physics_.reset();
    // Frames keep counting, so input pressed "this frame" stays true to its frame.
    const std::uint64_t frames = time_.frameCount;
    time_ = Time{};
    time_.frameCount = frames;
    tweens_ = std::make_unique<Tweens>();
    routines_ = std::make_unique<RoutineScheduler>(time_.time, time_.unscaledTime, time_.frameCount);
    delayed_ = std::make_unique<DelayedCalls>(time_.time);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    nav_ = std::make_unique<NavWorld>(*this);
    fixedAccumulator_ = 0.0;
    buildDepth_ = 1;
    tearingDown_ = false;
    // What the old scene's sources played names sources that are gone; kept, a town rebuilt
    // every game day would fill the record to its cap.
    audio_->clearEvents();
    // The old scene is gone whole: its pages go back rather than sit free until the next build.
    returnFreeMemory();
}

void Scene::teardown() {
    tearingDown_ = true;
    structureChanged();
    // Components hear onDisable and onDestroy, newest first, before anything is freed.
    // Components made from these calls are never created (see componentAdded) and go with
    // their objects; index loops, as objects may still be made.
    const std::size_t n = components_.size();
    for (std::size_t i = n; i-- > 0;) {
        Component* c = components_[i];
        if (c && c->enableCalled_) {
            c->enableCalled_ = false;
            c->onDisable();
        }
    }
    for (std::size_t i = n; i-- > 0;)
        if (Component* c = components_[i]; c && c->created_) c->onDestroy();
    tweens_->killAll();
    routines_.reset();  // frames first: they may hold references into components
    for (std::size_t i = objects_.size(); i-- > 0;) {
        auto& comps = objects_[i]->components_;
        while (!comps.empty()) comps.pop_back();
    }
    objects_.clear();
    structureChanged();
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& obj = *objects_.back();
    roots_.push_back(&obj);
    structureChanged();
    if (parent) obj.setParent(parent);
    return obj;
}

void Scene::rootsChanged(SceneObject& obj, SceneObject* oldParent) {
    structureChanged();
    if (!oldParent) roots_.erase(std::remove(roots_.begin(), roots_.end(), &obj), roots_.end());
    if (!obj.parent()) roots_.push_back(&obj);
}

void Scene::componentAdded(Component& c) {
    structureChanged();
    if (tearingDown_) return;  // owned by its object, never created
    components_.push_back(&c);
    // A type seen to keep the empty default for a call keeps it in every copy.
    if (auto it = types_->idle.find(std::type_index(typeid(c))); it != types_->idle.end()) c.idle_ |= it->second;
    static constexpr std::uint8_t kIdle[3] = {Component::kIdleFixed, Component::kIdleUpdate, Component::kIdleLate};
    for (int phase = 0; phase < 3; ++phase)
        if (!(c.idle_ & kIdle[phase])) ticking_[phase].push_back(&c);
    toCreate_.push_back(&c);
    if (buildDepth_ == 0) createPending();
}

void Scene::createPending() {
    for (std::size_t i = 0; i < toCreate_.size(); ++i) {
        Component* c = toCreate_[i];
        if (!c || c->created_ || c->destroyPending_) {
            toCreate_[i] = nullptr;
            continue;
        }
        if (!c->object().activeInHierarchy()) continue;  // created when its object first becomes active
        toCreate_[i] = nullptr;
        createOne(*c);
    }
    toCreate_.erase(std::remove(toCreate_.begin(), toCreate_.end(), nullptr), toCreate_.end());
}

void Scene::createOne(Component& c) {
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && !c.destroyPending_ && c.object().activeInHierarchy()) {
        deliverEnable(c);
        toStart_.push_back(&c);
    }
}

void Scene::flushCreated() {
    buildDepth_ = 0;
    createPending();
}

void Scene::deliverEnable(Component& c) {
    if (c.enableCalled_) return;
    c.enableCalled_ = true;
    c.onEnable();
}

void Scene::deliverDisable(Component& c, bool objectWentInactive) {
    if (objectWentInactive) c.stopAllRoutines();
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.onDisable();
}

void Scene::activeChanged(SceneObject& obj) {
    structureChanged();
    if (tearingDown_) return;
    const bool active = obj.activeInHierarchy();
    // Index loop: a component's call may add components to this object.
    for (std::size_t i = 0; i < obj.components().size(); ++i) {
        Component& c = *obj.components()[i];
        if (c.destroyPending_) continue;
        if (active) {
            if (!c.created_) {
                // While a scene or template is being built, creation waits for the build's end;
                // components already running still hear of the change.
                if (buildDepth_ == 0) createOne(c);
            } else if (c.enabled_) {
                deliverEnable(c);
                if (!c.started_) toStart_.push_back(&c);
            }
        } else if (c.created_) {
            deliverDisable(c, true);
        }
    }
}

void Scene::enabledChanged(Component& c) {
    if (tearingDown_ || !c.created_ || !c.object().activeInHierarchy()) return;
    if (c.enabled_) {
        deliverEnable(c);
        if (!c.started_) toStart_.push_back(&c);
    } else {
        deliverDisable(c, false);
    }
}

void Scene::startPending() {
    // Starts may create objects whose components start next frame.
    std::vector<Component*> due;
    due.swap(toStart_);
    for (Component* c : due) {
        if (!c || c->started_ || c->destroyPending_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
        // A copy doomed before its first frame (a second single instance) never starts.
        if (c->object().destroyPending()) {
            toStart_.push_back(c);  // unless it is taken out from under a doomed parent in time
            continue;
        }
        c->started_ = true;
        c->onStart();
    }
}

void Scene::destroy(SceneObject& obj) {
    if (tearingDown_ || obj.destroyPending_) return;
    obj.destroyPending_ = true;
    structureChanged();
    toDestroy_.push_back(&obj);
}

void Scene::destroy(Component& c) {
    if (tearingDown_ || c.destroyPending_) return;
    c.destroyPending_ = true;
    structureChanged();
    componentsToDestroy_.push_back(&c);
}

void Scene::finishComponent(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
    if (c.created_) c.onDestroy();
    c.stopAllRoutines();
    c.cancelInvoke();
    c.destroyPending_ = true;
    c.markDead();
}

void Scene::destroyPending() {
    if (toDestroy_.empty() && componentsToDestroy_.empty()) return;
    // onDestroy may ask for more destruction: those go in the same pass.
    std::vector<std::unique_ptr<Component>> graveyard;  // freed after the lists forget them
    while (!toDestroy_.empty() || !componentsToDestroy_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentsToDestroy_);
        for (Component* c : comps) {
            if (c->object().destroyPending_) continue;  // goes with its object
            finishComponent(*c);
            auto& list = c->object().components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    graveyard.push_back(std::move(*it));
                    list.erase(it);
                    break;
                }
        }
        std::vector<SceneObject*> roots;
        roots.swap(toDestroy_);
        for (SceneObject* root : roots) {
            std::vector<SceneObject*> tree;
            root->visitDepthFirst(true, [&](const SceneObject& o) {
                tree.push_back(const_cast<SceneObject*>(&o));
                return true;
            });
            for (SceneObject* o : tree) {
                o->destroyPending_ = true;
                // Index loop: an onDestroy may add a component to its own dying object.
                for (std::size_t i = 0; i < o->components_.size(); ++i)
                    if (Component* c = o->components_[i].get(); c->alive()) finishComponent(*c);
                o->markDead();
            }
            if (root->parent_) {
                auto& sib = root->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
                root->parent_ = nullptr;
            } else {
                roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end());
            }
        }
    }
    structureChanged();
    // Member routines of the dead that other components' lists run.
    routines_->dropDead();
    const auto doomed = [](Component* c) { return c->destroyPending_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), doomed), components_.end());
    for (auto& list : ticking_) list.erase(std::remove_if(list.begin(), list.end(), doomed), list.end());
    toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), [](Component* c) { return c->destroyPending_; }),
                   toStart_.end());
    toCreate_.erase(std::remove_if(toCreate_.begin(), toCreate_.end(),
                                   [](Component* c) { return c && c->destroyPending_; }),
                    toCreate_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<SceneObject>& o) { return o->destroyPending_; }),
                   objects_.end());
}

void Scene::addTemplate(const std::string& id, TemplateFactory factory) {
    for (auto& [name, f] : templates_)
        if (name == id) {
            f = std::move(factory);
            return;
        }
    templates_.emplace_back(id, std::move(factory));
}

bool Scene::hasTemplate(const std::string& id) const {
    return std::any_of(templates_.begin(), templates_.end(), [&](auto& t) { return t.first == id; });
}

std::vector<std::string> Scene::templateIds() const {
    std::vector<std::string> ids;
    for (auto& t : templates_) ids.push_back(t.first);
    return ids;
}

SceneObject* Scene::instantiate(const std::string& id, SceneObject* parent) {
    if (tearingDown_) return nullptr;
    const TemplateFactory* factory = nullptr;
    for (auto& t : templates_)
        if (t.first == id) factory = &t.second;
    if (!factory) {
        devlog().warn("missing template '" + id + "'");
        return nullptr;
    }
    ++buildDepth_;
    SceneObject& root = (*factory)(*this);
    --buildDepth_;
    root.name = id + "(Clone)";
    root.templateId = id;
    if (parent) root.setParent(parent);
    if (buildDepth_ == 0) createPending();
    return &root;
}

void Scene::forEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& f) const {
    for (SceneObject* r : roots_)
        if (!r->visitDepthFirst(includeInactive, [&](const SceneObject& o) { return f(const_cast<SceneObject&>(o)); }))
            return;
}

void Scene::refreshTypeIndex() const {
    TypeIndex& ix = *types_;
    if (ix.builtAt == structure_) return;
    ix.builtAt = structure_;
    ix.entries.clear();
    // The same walk as forEachObject: doomed objects and everything below them are left out.
    const auto visit = [&ix](const auto& self, const SceneObject& o, bool parentActive) -> void {
        if (o.destroyPending_) return;
        const bool active = parentActive && o.activeInHierarchy_;
        for (const auto& c : o.components_)
            if (!c->destroyPending_) {
                const Component& comp = *c;  // typeid of a plain reference: nothing evaluated twice
                ix.entries.push_back({c.get(), ix.idOf(typeid(comp)), active});
            }
        for (const SceneObject* ch : o.children_) self(self, *ch, active);
    };
    for (const SceneObject* r : roots_) visit(visit, *r, true);
}

const std::vector<Component*>& Scene::allOfType(const std::type_info& type, TypeTest test, bool includeInactive) const {
    refreshTypeIndex();
    TypeIndex& ix = *types_;
    TypeIndex::Query& q = ix.queries[std::type_index(type)];
    const int k = includeInactive ? 1 : 0;
    std::vector<Component*>& found = q.found[k];
    if (q.at[k] == structure_) return found;
    q.at[k] = structure_;
    found.clear();
    if (q.match.size() < ix.typeIds.size()) q.match.resize(ix.typeIds.size(), -1);
    for (const TypeIndex::Entry& e : ix.entries) {
        if (!includeInactive && !e.active) continue;
        signed char& m = q.match[static_cast<std::size_t>(e.type)];
        if (m < 0) m = test(e.c) ? 1 : 0;
        if (m) found.push_back(e.c);
    }
    return found;
}

Component* Scene::firstOfType(const std::type_info& type, TypeTest test, bool includeInactive) const {
    if (types_->builtAt == structure_) {
        const auto& all = allOfType(type, test, includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // The index is out of date: a walk that stops at the first match costs less than a new index.
    Component* found = nullptr;
    for (SceneObject* r : roots_)
        if (!r->visitDepthFirst(includeInactive, [&](const SceneObject& o) {
                if (o.destroyPending()) return true;
                for (const auto& c : o.components_)
                    if (!c->destroyPending_ && test(c.get())) {
                        found = c.get();
                        return false;
                    }
                return true;
            }))
            break;
    return found;
}

std::vector<SceneObject*> Scene::findByTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    forEachObject(includeInactive, [&](SceneObject& o) {
        if (o.tag == tag && !o.destroyPending()) out.push_back(&o);
        return true;
    });
    return out;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject(false, [&](SceneObject& o) {
        if (o.tag == tag && !o.destroyPending()) found = &o;
        return found == nullptr;
    });
    return found;
}

SceneObject* Scene::findByName(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachObject(true, [&](SceneObject& o) {
        if (equalsIgnoreCase(o.name, name) && !o.destroyPending()) found = &o;
        return found == nullptr;
    });
    return found;
}

SceneObject* Scene::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name != head || r->destroyPending()) continue;
        if (slash == std::string_view::npos) return r;
        if (SceneObject* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

std::vector<Component*> Scene::componentsOfType(std::string_view typeName, bool includeInactive) const {
    // The index holds what a walk of the scene would find, in the same order: each dynamic type's
    // name is compared once, not every component's on every look-up.
    refreshTypeIndex();
    TypeIndex& ix = *types_;
    auto found = ix.byName.find(typeName);
    if (found == ix.byName.end()) found = ix.byName.emplace(std::string(typeName), std::vector<signed char>{}).first;
    std::vector<signed char>& match = found->second;
    if (match.size() < ix.typeIds.size()) match.resize(ix.typeIds.size(), -1);
    std::vector<Component*> out;
    for (const TypeIndex::Entry& e : ix.entries) {
        if (!includeInactive && !e.active) continue;
        signed char& m = match[static_cast<std::size_t>(e.type)];
        if (m < 0) m = typeName == e.c->typeName() ? 1 : 0;
        if (m) out.push_back(e.c);
    }
    return out;
}

void Scene::step() {
    if (buildDepth_ > 0) flushCreated();
    time_.unscaledDeltaTime = Time::kFrame;
    time_.deltaTime = Time::kFrame * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += Time::kFrame;
    routines_->beginFrame();
    DebugDraw::get().beginFrame();

    startPending();

    fixedAccumulator_ += time_.deltaTime;
    while (fixedAccumulator_ + 1e-7 >= Time::kFixed) {
        fixedAccumulator_ -= Time::kFixed;
        tick(0);
        physics_->step(Time::kFixed);
        if (fixedHook_) fixedHook_(Time::kFixed);
    }

    tick(1);
    routines_->tick();
    delayed_->tick();
    tweens_->tick(time_.deltaTime, time_.unscaledDeltaTime);
    nav_->update(time_.deltaTime);
    if (DebugDraw::get().showNav) nav_->drawDebug(DebugDraw::get());
    tick(2);
    destroyPending();
    input_->endFrame();
    ++time_.frameCount;
}

void Scene::tick(int phase) {
    static constexpr std::uint8_t kIdle[3] = {Component::kIdleFixed, Component::kIdleUpdate, Component::kIdleLate};
    const std::uint8_t idle = kIdle[phase];
    std::vector<Component*>& list = ticking_[phase];
    // Components made during the pass wait for the next frame (they have not started yet); an
    // index loop, as the list may grow meanwhile.
    const std::size_t n = list.size();
    bool dropped = false;
    std::vector<const std::type_info*> idleTypes;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->started_ || !c->enabled_ || c->destroyPending_ || !c->object_->activeInHierarchy()) continue;
        switch (phase) {
            case 0: c->onFixedUpdate(); break;
            case 1: c->onUpdate(); break;
            default: c->onLateUpdate(); break;
        }
        if (!(c->idle_ & idle)) continue;
        dropped = true;
        std::uint8_t& bits = types_->idle[std::type_index(typeid(*c))];
        if (!(bits & idle)) idleTypes.push_back(&typeid(*c));
        bits |= idle;
    }
    if (!dropped) return;
    // Every copy of a type that keeps the default goes, those not yet run (hidden panels) too.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](Component* c) {
                                  for (const std::type_info* t : idleTypes)
                                      if (typeid(*c) == *t) c->idle_ |= idle;
                                  return (c->idle_ & idle) != 0;
                              }),
               list.end());
}

void Scene::run(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Scene::runSeconds(double seconds) {
    const int frames = static_cast<int>(seconds / Time::kFrame + 0.5);
    run(frames);
}

}  // namespace eng
