// The rules a played town never breaks, checked against the running scene from outside it (by
// tests, the autoplayer and the soak): money, where every item is, the hands, the buyers, the
// walkers' progress and the panels. It reads the components and never changes them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Life.h"

namespace eng {
class Scene;
class SceneObject;
class NavAgent;
}  // namespace eng

namespace lapak {

class GameVariable;
class DisplayBarang;
class Hotbar;
class Inventory;
class NpcMaling;
class ItemPrefab;
class ItemDurability;
class PickupItem;
class NpcPembeli;
class NpcPembeliSpawner;
class PlatformManager;

struct Violation {
    std::string invariant;  // the rule's short name, e.g. "item in two places"
    std::string detail;     // what broke it
    std::string line() const { return invariant + ": " + detail; }
};

// What lives in the scene now. `things` are the game's own goods, which grow as the player
// buys and keeps them: the saved objects made from templates (items, boxes, trash bags) and
// the trash on the floor (at most the cleanliness gauge's maximum), each with what is under
// it. Watched over a long run, the rest of the objects and all the other counts must not grow.
struct LiveCounts {
    std::size_t objects = 0;
    std::size_t things = 0;
    std::size_t rest() const { return objects - things; }
    std::size_t routines = 0;
    int tweens = 0;
    std::size_t delayedCalls = 0;
    std::size_t listeners = 0;  // on buttons, sliders, toggles and text inputs
    std::map<std::string, std::size_t> restByName;  // the rest of the objects by name: what grew, when something does
};
LiveCounts liveCounts(eng::Scene& scene);

class InvariantChecker {
public:
    // A walker that wants to go somewhere and has not come 0.3 m nearer for this long is stuck:
    // the characters' own rule gives a leg up after 8 s, so this leaves it room to act.
    static constexpr double kStuckSeconds = 20.0;
    // A panel open with nothing on it that closes it (a fade, a frozen screen) for this long.
    static constexpr double kPanelSeconds = 90.0;

    // First violation found, if any. Call once a frame or less often; times are the scene's.
    std::optional<Violation> check(eng::Scene& scene);
    // Forget what was seen (the scene was rebuilt by a load).
    void reset();
    // Items seen go from a stand (sold) and from a thief's hands (taken home), since the start.
    int sold() const { return sold_; }
    int stolen() const { return stolen_; }

private:
    struct Walker {
        eng::Ref<eng::NavAgent> agent;
        glm::vec3 anchor{0.0f};
        double since = 0.0;
    };
    struct Seen {
        eng::Ref<eng::SceneObject> obj;
        std::string name;
        std::string place;
    };
    // What the rules read, gathered in one walk of the scene in scene order (a walk per type
    // cost more than the autoplayer's whole frame); live for one check only.
    struct Census {
        std::vector<GameVariable*> records;
        std::vector<DisplayBarang*> stands;
        std::vector<Hotbar*> hotbars;
        std::vector<Inventory*> bags;
        std::vector<NpcMaling*> thieves;
        std::vector<ItemPrefab*> items;
        std::vector<ItemDurability*> tools;
        std::vector<PickupItem*> hands;
        std::vector<NpcPembeli*> buyers;
        std::vector<NpcPembeliSpawner*> spawners;
        std::vector<PlatformManager*> panels;
        std::vector<eng::NavAgent*> agents;  // on active objects only
    };
    void take(eng::Scene& scene);
    // Which list of the census a component's exact type goes to (0: none), kept by type: a
    // type_info compared with one it is not reads both names through.
    std::unordered_map<const std::type_info*, std::uint8_t> kinds_;
    std::optional<Violation> checkMoney(eng::Scene& scene);
    std::optional<Violation> checkItems(eng::Scene& scene);
    std::optional<Violation> checkHands(eng::Scene& scene);
    std::optional<Violation> checkBuyers(eng::Scene& scene);
    std::optional<Violation> checkWalkers(eng::Scene& scene);
    std::optional<Violation> checkPanel(eng::Scene& scene);

    Census census_;
    std::map<const void*, Walker> walkers_;
    std::map<const void*, Seen> items_;
    const void* panel_ = nullptr;
    double panelSince_ = 0.0;
    bool panelOpen_ = false;
    int sold_ = 0, stolen_ = 0;
};

}  // namespace lapak
