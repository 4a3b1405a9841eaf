/*
 * Counts what is alive in a scene and checks rules that a running game must keep, reporting the
 * first one broken. For each check, take sorts the live components into census lists in one pass,
 * and the rules read those lists in a fixed order, from money to the panel. Some rules need memory
 * between checks: where an item was last seen, how long a walker has stood still, since when the
 * player has had nothing to press. reset clears that memory. liveCounts works apart from all this
 * and keeps no state.
 */
#include "game/check/Invariants.h"

#include <algorithm>
#include <map>
#include <typeinfo>
#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/DelayedCalls.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/nav/NavAgent.h"
#include "engine/save/Saveable.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"
#include "game/items/ItemPrefab.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/player/ItemDurability.h"
#include "game/player/PickupItem.h"
#include "game/shop/DisplayBarang.h"
#include "game/shop/NpcMaling.h"
#include "game/shop/NpcPembeli.h"
#include "game/shop/NpcPembeliSpawner.h"
#include "game/shop/Sampah.h"

namespace lapak {

namespace {

std::optional<Violation> broke(std::string invariant, std::string detail) { return Violation{std::move(invariant), std::move(detail)}; }

// Where a thing lying in the world can still be reached: above the depth at which the player's
// own fall is caught, below any roof, inside the town's walls with room to spare.
constexpr float kLowestY = -10.0f, kHighestY = 200.0f, kFarthest = 1000.0f;

// The limits themselves count as inside: a height of -10 passes and -10.1 does not. NaN and
// infinite coordinates are out of reach.
bool withinReach(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && p.y >= kLowestY && p.y <= kHighestY &&
           std::abs(p.x) <= kFarthest && std::abs(p.z) <= kFarthest;
}

std::string where(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
    return text;
}

std::string money(float v) {
    // The largest float needs 39 digits, a sign, a point, four decimals and the terminator, 46
    // characters in all.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    return buf;
}

// The places that hold a thing; the world is where a thing is when none does.
void addPlace(std::map<const eng::SceneObject*, std::vector<std::string>>& places, const eng::SceneObject* obj, std::string place) {
    if (obj) places[obj].push_back(std::move(place));
}

// Something on the panel that closes it or moves it on: a button the player can press.
bool hasWayOut(const eng::SceneObject& panel) {
    // A breadth-first walk: an inactive object is dropped along with its children, so an inactive
    // panel has no way out at all. The 4096 limit ends the search of a huge tree, and the answer
    // is then no.
    std::vector<const eng::SceneObject*> todo{&panel};
    for (std::size_t i = 0; i < todo.size() && i < 4096; ++i) {
        const eng::SceneObject* o = todo[i];
        if (!o->activeInHierarchy()) continue;
        if (const auto* b = o->get<eng::Button>(); b && b->enabled() && b->interactable) return true;
        for (const eng::SceneObject* c : o->children()) todo.push_back(c);
    }
    return false;
}

// The census list for an exact type, numbered as take() files them.
std::uint8_t kindOf(const std::type_info& t) {
    // The position plus one is the case number in take, so ItemPrefab is 1 and PlatformManager is
    // 12; reordering this list means renumbering that switch. 0 marks a type the census ignores.
    const std::type_info* kinds[] = {&typeid(ItemPrefab), &typeid(eng::NavAgent), &typeid(DisplayBarang), &typeid(NpcPembeli),
                                     &typeid(NpcMaling), &typeid(ItemDurability), &typeid(GameVariable), &typeid(Hotbar),
                                     &typeid(Inventory), &typeid(PickupItem), &typeid(NpcPembeliSpawner), &typeid(PlatformManager)};
    for (std::uint8_t i = 0; i < std::size(kinds); ++i)
        if (t == *kinds[i]) return static_cast<std::uint8_t>(i + 1);
    return 0;
}

}  // namespace

// Takes a snapshot of counts that can be compared with another one to see what keeps growing. An
// object is a thing if it has a template and a Saveable, has a Sampah, or sits under a thing: a
// saved item with two child objects adds three. The rest are tallied by name.
LiveCounts liveCounts(eng::Scene& scene) {
    LiveCounts c;
    c.objects = scene.objectCount();
    // Parents come before their children in scene order: one look at the parent's verdict.
    std::map<const eng::SceneObject*, bool> thing;
    scene.forEachObject(true, [&](eng::SceneObject& o) {
        const auto up = o.parent() ? thing.find(o.parent()) : thing.end();
        const bool is = (up != thing.end() && up->second) || (!o.templateId.empty() && o.get<eng::Saveable>()) || o.get<Sampah>();
        thing[&o] = is;
        if (is) ++c.things;
        else ++c.restByName[o.name];
        return true;
    });
    c.routines = scene.routines().size();
    c.tweens = scene.tweens().count();
    c.delayedCalls = scene.delayed().size();
    // Only these four widget types are counted; listeners on another kind would need a loop of
    // their own here.
    for (auto* b : scene.findObjectsOfType<eng::Button>(true)) c.listeners += b->onClick.size();
    for (auto* s : scene.findObjectsOfType<eng::Slider>(true)) c.listeners += s->onValueChanged.size();
    for (auto* t : scene.findObjectsOfType<eng::Toggle>(true)) c.listeners += t->onValueChanged.size();
    for (auto* t : scene.findObjectsOfType<eng::TextInput>(true)) c.listeners += t->onValueChanged.size();
    return c;
}

// Needed when another scene takes over: items held in the old one would otherwise be found gone
// and reported as lost. The sold and stolen tallies stay as they are.
void InvariantChecker::reset() {
    walkers_.clear();
    items_.clear();
    panel_ = nullptr;
    panelOpen_ = false;
}

// Refills the lists from scratch. They hold raw pointers, good only until the objects are
// destroyed, so each check takes a new census. Objects already due for destruction are left out,
// which checkItems allows for.
void InvariantChecker::take(eng::Scene& scene) {
    Census& c = census_;
    c.records.clear();
    c.stands.clear();
    c.hotbars.clear();
    c.bags.clear();
    c.thieves.clear();
    c.items.clear();
    c.tools.clear();
    c.hands.clear();
    c.buyers.clear();
    c.spawners.clear();
    c.panels.clear();
    c.agents.clear();
    // Every type read here is final: its exact type is enough, and cheaper than a cast.
    scene.forEachObject(true, [&](eng::SceneObject& o) {
        if (o.destroyPending()) return true;
        for (const auto& up : o.components()) {
            eng::Component* k = up.get();
            const eng::Component& comp = *k;  // typeid of a plain reference: nothing evaluated twice
            const std::type_info& t = typeid(comp);
            // kindOf runs once per distinct type; the answer is remembered, 0 for ignored types
            // included, so later components cost one map search.
            auto [kind, fresh] = kinds_.try_emplace(&t, std::uint8_t{0});
            if (fresh) kind->second = kindOf(t);
            switch (kind->second) {
                case 1: c.items.push_back(static_cast<ItemPrefab*>(k)); break;
                case 2:
                    // Walkers are listed only while active; the other kinds are listed even when
                    // hidden, so hiding an item doesn't take it off the list.
                    if (o.activeInHierarchy()) c.agents.push_back(static_cast<eng::NavAgent*>(k));
                    break;
                case 3: c.stands.push_back(static_cast<DisplayBarang*>(k)); break;
                case 4: c.buyers.push_back(static_cast<NpcPembeli*>(k)); break;
                case 5: c.thieves.push_back(static_cast<NpcMaling*>(k)); break;
                case 6: c.tools.push_back(static_cast<ItemDurability*>(k)); break;
                case 7: c.records.push_back(static_cast<GameVariable*>(k)); break;
                case 8: c.hotbars.push_back(static_cast<Hotbar*>(k)); break;
                case 9: c.bags.push_back(static_cast<Inventory*>(k)); break;
                case 10: c.hands.push_back(static_cast<PickupItem*>(k)); break;
                case 11: c.spawners.push_back(static_cast<NpcPembeliSpawner*>(k)); break;
                case 12: c.panels.push_back(static_cast<PlatformManager*>(k)); break;
                default: break;
            }
        }
        return true;
    });
}

std::optional<Violation> InvariantChecker::check(eng::Scene& scene) {
    take(scene);
    // The first broken rule ends the round, so the rules after it neither run nor update their
    // memory until a later check.
    for (auto rule : {&InvariantChecker::checkMoney, &InvariantChecker::checkItems, &InvariantChecker::checkHands,
                      &InvariantChecker::checkBuyers, &InvariantChecker::checkWalkers, &InvariantChecker::checkPanel})
        if (auto v = (this->*rule)(scene)) return v;
    return std::nullopt;
}

std::optional<Violation> InvariantChecker::checkMoney(eng::Scene&) {
    // Sums are kept to four places; a rounding crumb below zero is not a debt.
    constexpr float kCrumb = -0.005f;
    for (GameVariable* gv : census_.records) {
        // The finite test is needed because NaN is never less than anything and would pass the
        // second one. With the crumb allowed, -0.004 passes and -0.006 is reported.
        if (!std::isfinite(gv->uangPemain) || gv->uangPemain < kCrumb) return broke("money never NaN or negative", "cash is " + money(gv->uangPemain));
        if (!std::isfinite(gv->saldoBank) || gv->saldoBank < kCrumb) return broke("money never NaN or negative", "the bank holds " + money(gv->saldoBank));
    }
    return std::nullopt;
}

// Collects who holds what, accounts for items gone since the last check, checks and records those
// still there, then looks for held objects that are no item.
std::optional<Violation> InvariantChecker::checkItems(eng::Scene&) {
    std::map<const eng::SceneObject*, std::vector<std::string>> places;
    // The first word of each place is read again below to tell a sale, a theft and a loss apart,
    // so it can't be changed here alone.
    for (DisplayBarang* d : census_.stands) addPlace(places, d->barangDisplay.get(), "stand " + d->object().name);
    for (GameVariable* gv : census_.records) addPlace(places, gv->handItem.get(), "hand");
    for (Hotbar* h : census_.hotbars)
        for (std::size_t i = 0; i < h->hotbarObject.size(); ++i) addPlace(places, h->hotbarObject[i], "hotbar " + std::to_string(i + 1));
    for (Inventory* b : census_.bags)
        for (std::size_t i = 0; i < b->inventoryObject.size(); ++i) addPlace(places, b->inventoryObject[i], "bag " + std::to_string(i + 1));
    for (NpcMaling* m : census_.thieves) addPlace(places, m->adaBarangnya.get(), "thief " + m->object().name);

    std::vector<eng::SceneObject*> things;
    for (ItemPrefab* p : census_.items) things.push_back(&p->object());
    for (ItemDurability* t : census_.tools) things.push_back(&t->object());

    // Gone since the last look: a thing the player held may go only as a broken tool; one on a
    // stand goes with a sale or a thief; the world's lot is cleared with its warehouse.
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->second.obj) {
            ++it;
            continue;
        }
        // Copied because the erase destroys the entry. With the entry gone, the same loss is not
        // reported twice.
        const Seen gone = it->second;
        it = items_.erase(it);
        const bool held = gone.place == "hand" || gone.place.rfind("hotbar", 0) == 0 || gone.place.rfind("bag", 0) == 0;
        // The last place seen decides: an item last on a stand counts as sold, and one last in the
        // world goes without any tally.
        if (gone.place.rfind("stand", 0) == 0) ++sold_;
        if (gone.place.rfind("thief", 0) == 0) ++stolen_;
        if (held && gone.name.find("tool:") != 0) return broke("no item lost without a sale, theft or break", gone.name + " vanished from the " + gone.place);
    }
    for (eng::SceneObject* obj : things) {
        if (obj->destroyPending()) continue;
        auto at = places.find(obj);
        std::string place = "world";
        if (at != places.end()) {
            if (at->second.size() > 1) {
                std::string where;
                for (const std::string& p : at->second) where += (where.empty() ? "" : ", ") + p;
                return broke("item in two places", obj->name + " is in " + where);
            }
            place = at->second.front();
        } else if (obj->activeInHierarchy() && !withinReach(obj->transform.position())) {
            // Fallen through a floor or flung off: there, but lost to the player all the same.
            return broke("no item lost without a sale, theft or break", obj->name + " lies out of reach at " + where(obj->transform.position()));
        }
        // Entries of destroyed objects were erased above, so a new object at a reused address gets
        // a fresh record. The "tool:" prefix is what later lets a broken tool vanish from the
        // player's hold.
        Seen& s = items_[obj];
        s.obj = obj;
        s.name = (obj->get<ItemDurability>() ? "tool:" : "") + obj->name;
        s.place = place;
    }
    // An object due for destruction is let through, because the census left it out and it can't be
    // found among the things.
    for (const auto& [obj, where] : places)
        if (std::find(things.begin(), things.end(), obj) == things.end() && !obj->destroyPending())
            return broke("item in two places", "the " + where.front() + " holds " + obj->name + ", which is no item");
    return std::nullopt;
}

std::optional<Violation> InvariantChecker::checkHands(eng::Scene&) {
    for (GameVariable* gv : census_.records) {
        const auto chosen = std::count(gv->tool.begin(), gv->tool.end(), true);
        // None chosen fails just as two do, and so does an empty list.
        if (chosen != 1) return broke("exactly one left-hand tool", std::to_string(chosen) + " are chosen");
        // The two are compared by identity, so a second object of the same name fails, while both
        // being empty is a match.
        for (PickupItem* p : census_.hands)
            if (p->itemOnHand.get() != gv->handItem.get())
                return broke("the hand item is the held object", "the hand shows " + std::string(p->itemOnHand ? p->itemOnHand->name : "nothing") +
                                                                      ", the record says " + (gv->handItem ? gv->handItem->name : "nothing"));
    }
    return std::nullopt;
}

std::optional<Violation> InvariantChecker::checkBuyers(eng::Scene&) {
    GameVariable* gv = census_.records.empty() ? nullptr : census_.records.front();
    if (!gv) return std::nullopt;
    // A buyer counts from its spawn until it turns for home; those walking home do not.
    int buyers = 0;
    for (NpcPembeli* b : census_.buyers)
        if (!b->object().destroyPending() && b->dihitung()) ++buyers;
    // With a cap of 5, five buyers pass and six fail; a spawner that counts 4 while five are out
    // fails as well.
    if (buyers > gv->maxNpcPembeli) return broke("buyers at most the cap", std::to_string(buyers) + " buyers, the cap is " + std::to_string(gv->maxNpcPembeli));
    if (NpcPembeliSpawner* sp = census_.spawners.empty() ? nullptr : census_.spawners.front(); sp && sp->jumlahSpawn != buyers)
        return broke("buyers at most the cap", "the spawner counts " + std::to_string(sp->jumlahSpawn) + " buyers, " + std::to_string(buyers) + " are out");
    return std::nullopt;
}

std::optional<Violation> InvariantChecker::checkWalkers(eng::Scene& scene) {
    const double now = scene.time().time;
    // Agents that no longer exist are dropped first, so a new one at the same address gets its own
    // entry.
    for (auto it = walkers_.begin(); it != walkers_.end();) it = it->second.agent ? std::next(it) : walkers_.erase(it);
    for (eng::NavAgent* a : census_.agents) {
        const glm::vec3 at = a->object().transform.position();
        Walker& w = walkers_[a];
        const bool wants = a->isActiveAndEnabled() && (a->hasPath() || a->pathPending()) && !a->arrived();
        // Distance is taken from the anchor, not from the last check: two steps of 0.2 the same
        // way add up and restart the clock, while pacing within 0.3 counts as standing. Having no
        // path or having arrived restarts it too.
        if (!w.agent || !wants || glm::distance(at, w.anchor) >= 0.3f) {
            w.agent = a;
            w.anchor = at;
            w.since = now;
            continue;
        }
        if (now - w.since > kStuckSeconds) {
            char buf[96];
            std::snprintf(buf, sizeof buf, " has stood at %.1f, %.1f for %.0f s on its way", static_cast<double>(at.x), static_cast<double>(at.z),
                          now - w.since);
            return broke("no character stuck", a->object().name + buf);
        }
    }
    return std::nullopt;
}

std::optional<Violation> InvariantChecker::checkPanel(eng::Scene& scene) {
    const double now = scene.time().unscaledTime;
    PlatformManager* pm = census_.panels.empty() ? nullptr : census_.panels.front();
    eng::SceneObject* panel = pm ? pm->ui.get() : nullptr;
    // Frozen with no panel (a fade between two screens) or a panel with no button on it: fine
    // for a while, as a fade or a countdown; not for good.
    const bool frozen = pm && pm->playerController && !pm->playerController->enabled();
    const bool stuck = panel ? !hasWayOut(*panel) : frozen;
    if (!stuck) {
        panelOpen_ = false;
        return std::nullopt;
    }
    // panelOpen_ is kept apart from panel_ because null there is a real case, the frozen player.
    // Going from one panel to another, or from frozen to a panel, starts the time over.
    if (!panelOpen_ || panel_ != panel) {
        panelOpen_ = true;
        panel_ = panel;
        panelSince_ = now;
        return std::nullopt;
    }
    // The start time is kept, so the report comes again at each check until a button appears or
    // the panel changes.
    if (now - panelSince_ > kPanelSeconds)
        return broke("no panel open without a way to close it",
                     (panel ? "the panel " + panel->name : std::string("the frozen player")) + " has had nothing to press for " +
                         std::to_string(static_cast<int>(now - panelSince_)) + " s");
    return std::nullopt;
}

}  // namespace lapak
