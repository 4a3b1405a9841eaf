// The autoplayer's work on what it bought and on the shop: opening a won lot's boxes and bags,
// cleaning and repairing each piece in the real panels, carrying it home, the right-hand tools
// (sweeping, spraying, the bat against thieves) and the skills bought at the computer. Every
// move goes through the script driver as a player's would.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/AutoplayPaths.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/auction/Gudang.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"
#include "game/items/BersihinBarang.h"
#include "game/items/BetulinBarang.h"
#include "game/items/IconDrag.h"
#include "game/items/ItemKardus.h"
#include "game/items/ItemPrefab.h"
#include "game/items/ItemSampah.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/player/ItemDurability.h"
#include "game/player/PickupItem.h"
#include "game/player/PickupTools.h"
#include "game/player/RaycastMaster.h"
#include "game/progress/UpgradeSkill.h"
#include "game/shop/NpcMaling.h"
#include "game/shop/Sampah.h"

namespace lapak {

namespace {

using autoplay::active;
using autoplay::indexed;
using autoplay::quoted;

constexpr int kTriesPerThief = 6;
constexpr int kTriesPerPiece = 2;  // sweeps at one piece of trash
constexpr int kTriesPerBox = 2;
constexpr int kSweepsPerErrand = 12;
constexpr float kSapuDari = 0.6f;    // sweep once cleanliness falls to this share
constexpr float kSemprotDari = 0.3f;  // spray once freshness falls to this share (the haze shows)
constexpr int kSemprotPerErrand = 8;  // the can lasts 30 sprays: a few at a time
constexpr double kUpkeepEvery = 20.0;  // seconds between looks at the gauges
constexpr double kSkillEvery = 90.0;
constexpr float kCadanganSkill = 500.0f;  // cash kept back from skills for the next lot

eng::Button* firstButton(eng::SceneObject& root) {
    std::vector<eng::SceneObject*> todo{&root};
    for (std::size_t i = 0; i < todo.size() && i < 1024; ++i) {
        eng::SceneObject* o = todo[i];
        if (!o->activeInHierarchy()) continue;
        if (auto* b = o->get<eng::Button>(); b && b->enabled() && b->interactable) return b;
        for (eng::SceneObject* c : o->children()) todo.push_back(c);
    }
    return nullptr;
}

// Lying loose where the player may take it: out in the open, or in the shed of the lot it won
// (the sheds of other lots are shut).
bool loose(const eng::SceneObject& o, const Gudang* won) {
    if (!o.activeInHierarchy() || o.destroyPending()) return false;
    const eng::SceneObject* p = o.parent();
    return !p || (won && p == &won->object());
}

// The key that takes hotbar slot `i` (0-based) into the hand.
std::string slotKey(std::size_t i) { return "key Alpha" + std::to_string(i + 1) + " press"; }

}  // namespace

void Autoplayer::pushToolUse(double seconds, const eng::SceneObject* target, std::function<void()> then) {
    push("key E press", seconds, {}, std::move(then));
    steps_.back().when = [this, t = eng::Ref<eng::SceneObject>(const_cast<eng::SceneObject*>(target))] {
        RaycastMaster* rm = single(ray_);
        if (!rm || !rm->interact) return true;
        for (const eng::SceneObject* o = rm->objRaycast.get(); o && t; o = o->parent())
            if (o == t.get()) return true;
        return false;
    };
}

int Autoplayer::freeSlots() const {
    int n = 0;
    if (Hotbar* h = single(bar_))
        for (std::size_t i = 0; i < h->hotbarObject.size(); ++i) n += h->hotbarObject[i] == nullptr;
    if (Inventory* b = single(bag_))
        for (std::size_t i = 0; i < b->inventoryObject.size(); ++i) n += b->inventoryObject[i] == nullptr;
    return n;
}

void Autoplayer::noteBrokenTools() {
    // A tool seen once and gone now wore out (the town builds each of them once).
    std::set<std::string> now;
    for (ItemDurability* t : scene_.findObjectsOfType<ItemDurability>(true))
        if (!t->object().destroyPending() && t->Durability > 0) now.insert(t->object().name);
    for (const std::string& name : toolsSeen_)
        if (!now.count(name)) summary_.toolsBroken += (summary_.toolsBroken.empty() ? "" : ", ") + name;
    toolsSeen_ = std::move(now);
}

bool Autoplayer::workPanelMoves(eng::SceneObject* panel, double openFor) {
    if (!panel) return false;
    // The tools panel: the left hand asked for, once it has slid in.
    if (PickupTools* t = single(tools_); t && panel == t->chooseTool.get()) {
        if (openFor < 1.1) {
            push("", 0.1);
            return true;
        }
        const int want = wantTool_;
        wantTool_ = -1;
        const char* button = want == PickupTools::kToolSponge ? "buttonSponge" : want == PickupTools::kToolObeng ? "buttonObeng" : "buttonClose";
        push(std::string("click PickupTools.") + button, 0.3);
        return true;
    }
    // Cleaning: the stains one by one, the topmost (the last laid) first, then the reward.
    if (BersihinBarang* b = single(clean_); b && panel == b->panelBersihinBarang.get()) {
        if (openFor < 0.6) {
            push("", 0.1);
            return true;
        }
        if (active(b->reward.get())) return rewardMoves(*b->reward, summary_.cleaned);
        if (b->listButton.size() > 0) {
            push("click BersihinBarang.listButton[" + std::to_string(b->listButton.size() - 1) + "]", 0.0);
            return true;
        }
        return false;
    }
    // Repair: each part dragged onto its own target, then the reward.
    if (BetulinBarang* r = single(fix_); r && panel == r->panelBetulinBarang.get()) {
        if (openFor < 0.6) {
            push("", 0.1);
            return true;
        }
        if (active(r->reward.get())) return rewardMoves(*r->reward, summary_.repaired);
        for (std::size_t i = 0; i < r->listIcon.size(); ++i) {
            IconDrag* icon = r->listIcon[i];
            if (!icon || !icon->canDrag || !icon->target) continue;
            for (std::size_t j = 0; j < r->listRectImage.size(); ++j)
                if (r->listRectImage[j] == icon->target.get()) {
                    push("drag " + quoted(icon->object().path()) + " onto BetulinBarang.listRectImage[" + std::to_string(j) + "]", 0.35);
                    return true;
                }
        }
        return false;
    }
    return false;
}

bool Autoplayer::rewardMoves(eng::SceneObject& reward, int& count) {
    // The badge fills for a second before it is closed.
    if (rewardSeen_.get() != &reward) {
        rewardSeen_ = &reward;
        push("", 1.1);
        return true;
    }
    eng::Button* go = firstButton(reward);
    if (!go) return false;
    rewardSeen_ = nullptr;
    ++count;
    push("click " + quoted(go->object().path()), 0.3);
    return true;
}

bool Autoplayer::chooseLeftTool(int index) {
    GameVariable* gv = gv_.get();
    if (!gv || index < 0 || static_cast<std::size_t>(index) >= gv->tool.size() || gv->tool[static_cast<std::size_t>(index)]) return false;
    wantTool_ = index;
    push("key T press", 0.2);  // the panel then picks it (workPanelMoves)
    return true;
}

bool Autoplayer::containerMoves() {
    Gudang* g = wonLot_.get();
    if (!g) return false;
    for (const eng::RefList<eng::SceneObject>* list : {&g->listSpawnKardus, &g->listSpawnSampah})
        for (std::size_t i = 0; i < list->size(); ++i) {
            eng::SceneObject* c = (*list)[i];
            if (!active(c) || c->destroyPending()) continue;
            Wadah* w = c->get<ItemKardus>();
            if (!w) w = c->get<ItemSampah>();
            if (!w || !w->canInteract || attempts_[c]++ >= kTriesPerBox) continue;
            const std::string path = indexed(scene_, g, "Gudang") + (list == &g->listSpawnKardus ? ".listSpawnKardus[" : ".listSpawnSampah[") +
                                     std::to_string(i) + "]";
            push("goto " + path, 0.05);
            // A box takes 1.8 s to burst and let out its pieces, a bag 1.25 s.
            push("key E press", 2.1, {}, [this, box = eng::Ref<eng::SceneObject>(c)] {
                if (!box || box->destroyPending()) ++summary_.opened;
            });
            return true;
        }
    return false;
}

bool Autoplayer::looseItemMoves() {
    Gudang* won = wonLot_.get();
    GameVariable* gv = gv_.get();
    if (!gv) return false;
    const auto items = scene_.findObjectsOfType<ItemPrefab>(true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemPrefab* p = items[i];
        eng::SceneObject& o = p->object();
        if (!p->items || !loose(o, won) || tried_.has(&o)) continue;
        const std::string path = "ItemPrefab[" + std::to_string(i) + "]";
        // Cleaned or repaired where it lies, with the left hand's sponge or screwdriver.
        if ((p->kotor || p->rusak) && !worked_.has(&o)) {
            const int tool = p->kotor ? PickupTools::kToolSponge : PickupTools::kToolObeng;
            if (chooseLeftTool(tool)) return true;
            worked_[&o] = true;
            BersihinBarang* b = single(clean_);
            BetulinBarang* r = single(fix_);
            eng::Ref<eng::SceneObject> panel = p->kotor ? (b ? b->panelBersihinBarang.get() : nullptr) : (r ? r->panelBetulinBarang.get() : nullptr);
            push("goto " + path, 0.05);
            push("key E press", 1.0, [panel] { return active(panel.get()); });
            return true;
        }
        // Then into the hand and put away, leaving a slot for what the hand held.
        PickupItem* hand = single(hand_);
        if (freeSlots() < (hand && hand->itemOnHand ? 2 : 1)) return false;
        tried_[&o] = true;
        push("goto " + path, 0.05);
        push("key F press", 1.1);
        push("call PickupItem.AddToHotBar", 0.2);
        return true;
    }
    if (won) {
        // Everything taken once the boxes and bags are open.
        bool closed = false;
        for (const eng::RefList<eng::SceneObject>* list : {&won->listSpawnKardus, &won->listSpawnSampah})
            for (std::size_t i = 0; i < list->size(); ++i) closed = closed || (active((*list)[i]) && !(*list)[i]->destroyPending());
        if (!closed) wonLot_ = nullptr;
    }
    return false;
}

bool Autoplayer::takeTool(bool ItemDurability::*which, bool& held) {
    held = false;
    GameVariable* gv = gv_.get();
    ItemDurability* tool = nullptr;
    for (ItemDurability* t : scene_.findObjectsOfType<ItemDurability>(true))
        if (t->*which && !t->object().destroyPending() && t->Durability > 0) tool = t;
    if (!tool || !gv) return false;
    eng::SceneObject& o = tool->object();
    if (gv->handItem.get() == &o) {
        held = true;
        return false;
    }
    if (Hotbar* h = single(bar_))
        for (std::size_t i = 0; i < h->hotbarObject.size(); ++i)
            if (h->hotbarObject[i] == &o) {
                push(slotKey(i), 1.1);
                return true;
            }
    if (Inventory* b = single(bag_))
        for (std::size_t i = 0; i < b->inventoryObject.size(); ++i)
            if (b->inventoryObject[i] == &o) {
                // Out of the bag into the hotbar first (room there is kept for it).
                if (Hotbar* h = single(bar_); !h || !h->hasEmptySlot()) return false;
                push("call Inventory.KeluarinItem " + std::to_string(i), 0.2);
                return true;
            }
    // Where it stands in the shop, or wherever it was dropped: not held, so in sight.
    if (!o.activeInHierarchy() || attempts_[&o]++ > 3) return false;
    push("goto " + quoted(o.path()), 0.05);
    push("key F press", 1.1);
    return true;
}

bool Autoplayer::thiefMoves() {
    for (NpcMaling* m : scene_.findObjectsOfType<NpcMaling>(false)) {
        if (m->dipukul() || m->object().destroyPending()) continue;
        // Worth a swing when it carries loot, or heads for a stand with something on it.
        const bool loot = m->adaBarangnya != nullptr;
        const bool target = m->keDisplay && m->displayBarang && m->displayBarang->barangDisplay;
        if (!loot && !target) continue;
        if (attempts_[m] >= kTriesPerThief) continue;
        bool held = false;
        if (takeTool(&ItemDurability::bat, held)) return true;
        if (!held) return false;
        ++attempts_[m];
        // Up to it (the bat reaches less far than the view puts it), and a swing.
        push("goto " + indexed(scene_, m, "NpcMaling"), 0.02);
        push("key W down", 0.23);
        push("key W up", 0.03);
        pushToolUse(0.6, &m->object(), [this, thief = eng::Ref<NpcMaling>(m)] {
            if (thief && thief->dipukul()) {
                ++summary_.thievesHit;
                attempts_[thief.get()] = kTriesPerThief;
            }
        });
        return true;
    }
    return false;
}

bool Autoplayer::upkeepMoves() {
    GameVariable* gv = gv_.get();
    const double now = scene_.time().unscaledTime;
    if (!gv || now < nextUpkeep_) return false;
    // Sweep when the shop has got dirty, a piece at a time (each sweep takes pieces away and
    // with them the others' places in the scene): in front of it, a step nearer, and a sweep of
    // 2 s (the piece goes 1 s after the broom's head touches it).
    if (gv->maxSampah > 0.0f && (sweeping_ || gv->progressSampah <= kSapuDari * gv->maxSampah)) {
        Sampah* piece = nullptr;
        if (sweeping_ < kSweepsPerErrand && gv->progressSampah < gv->maxSampah)
            for (Sampah* s : scene_.findObjectsOfType<Sampah>(false))
                if (!s->first && !s->object().destroyPending() && attempts_[s] < kTriesPerPiece) {
                    piece = s;
                    break;
                }
        if (piece) {
            bool held = false;
            if (takeTool(&ItemDurability::sapu, held)) return true;
            if (held) {
                ++sweeping_;
                ++attempts_[piece];
                const float before = gv->progressSampah;
                push("goto " + indexed(scene_, piece, "Sampah"), 0.05);
                push("key W down", 0.23);
                push("key W up", 0.17);
                pushToolUse(2.1);
                push("", 0.3, {}, [this, before] {
                    if (GameVariable* g = gv_.get()) summary_.swept += std::max(0, static_cast<int>(std::lround(g->progressSampah - before)));
                });
                return true;
            }
        }
        sweeping_ = 0;
    }
    // Spray when it has gone stale, a few at a time, inside the shop.
    if (gv->maxBau > 0.0f && gv->progressBau <= kSemprotDari * gv->maxBau) {
        bool held = false;
        if (takeTool(&ItemDurability::airFresher, held)) return true;
        if (held) {
            nextUpkeep_ = now + kUpkeepEvery;
            push("goto @Tidur", 0.05);
            push("aim \"/Kota/Toko/Dinding Belakang\"", 0.05);
            const float before = gv->progressBau;
            for (int i = 0; i < kSemprotPerErrand; ++i) pushToolUse(1.1);
            push("", 0.1, {}, [this, before] {
                if (GameVariable* g = gv_.get()) summary_.sprayed += std::max(0, static_cast<int>(std::lround(g->progressBau - before)));
            });
            return true;
        }
    }
    nextUpkeep_ = now + kUpkeepEvery;
    return false;
}

bool Autoplayer::skillMoves() {
    GameVariable* gv = gv_.get();
    const double now = scene_.time().unscaledTime;
    if (!gv || now < nextSkill_) return false;
    nextSkill_ = now + kSkillEvery;
    const auto cards = scene_.findObjectsOfType<UpgradeSkill>(true);
    auto level = [&](SkillApa s) {
        for (UpgradeSkill* u : cards)
            if (u->skillApa == s) return u->levelSkill;
        return 0;
    };
    // The next upgrade worth most for its price: more in each lot and rivals held back first,
    // then stands (each room's own once its wall is down) and longer hours, then less trash and
    // smell and food and drink that last. The walk and the reach stay as they are: the moves are
    // measured for them. It waits for the one it wants rather than buying a lesser one.
    UpgradeSkill* best = nullptr;
    float bestScore = 0.0f;
    for (UpgradeSkill* u : cards) {
        float weight = 1.0f;
        switch (u->skillApa) {
        case SkillApa::Jalan:
        case SkillApa::JarakInteraksi: continue;
        case SkillApa::MenangLelang:
        case SkillApa::JumlahSpawnBarang:
        case SkillApa::JumlahSpawnKardus: weight = 1.0f; break;
        case SkillApa::LuasToko:
        case SkillApa::DisplayBarang:
        case SkillApa::JamToko: weight = 1.5f; break;
        case SkillApa::JumlahSpawnSampah: weight = 2.0f; break;
        default: weight = 4.0f; break;
        }
        const int next = u->levelSkill + 1;
        if (u->levelSkill >= u->maxLevelSkill || next >= static_cast<int>(u->listHarga.size())) continue;
        if (!u->buttonUpgrade || !u->buttonUpgrade->interactable) continue;
        // Stands 1-2 stand in the middle room, 3-4 in the east one, the fifth at the back.
        if (u->skillApa == SkillApa::DisplayBarang && level(SkillApa::LuasToko) < (next + 1) / 2) continue;
        const float score = weight * static_cast<float>(u->listHarga[static_cast<std::size_t>(next)]);
        if (!best || score < bestScore) {
            best = u;
            bestScore = score;
        }
    }
    // Kept back: what the dearest shed open to its level asks to begin with, and then some.
    float reserve = kCadanganSkill;
    for (Gudang* g : scene_.findObjectsOfType<Gudang>(true))
        if (g->levelGudang <= gv->levelPemain) reserve = std::max(reserve, 2.0f * g->hargaMulai);
    if (best && static_cast<float>(best->listHarga[static_cast<std::size_t>(best->levelSkill + 1)]) > gv->uangPemain - reserve) best = nullptr;
    if (!best) return false;
    eng::SceneObject* card = best->buttonUpgrade->object().parent();
    eng::SceneObject* page = card ? card->parent() : nullptr;
    if (!page || !page->parent() || page->name.rfind("Hal", 0) != 0) return false;
    const std::string app = page->parent()->path();
    const int before = best->levelSkill;
    push("goto @Komputer", 0.05);
    push("key E press", 0.6);
    push("click " + quoted(app.substr(0, app.rfind('/')) + "/IkonSkill"), 0.3);
    push("click " + quoted(app + "/Tab" + page->name.substr(3)), 0.1);
    push("click " + quoted(best->buttonUpgrade->object().path()), 0.3, {}, [this, u = eng::Ref<UpgradeSkill>(best), before] {
        if (u && u->levelSkill > before) ++summary_.skillsBought;
    });
    push("click /Canvas/PanelPc/Monitor/Layar/Taskbar/ButtonMatikan", 0.5);
    return true;
}

}  // namespace lapak
