// The real town with one warehouse made ready for its auction (open hour, the player's level
// and cash), and the steps a test takes through it: interact, run to the first clock, let a
// rival bid, close the result.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Widgets.h"
#include "game/auction/Gudang.h"
#include "game/auction/MekanikLelang.h"
#include "game/auction/NpcLelang.h"
#include "game/core/TownFixture.h"

namespace lapak::test {

struct Lelang : Town {
    MekanikLelang* m = nullptr;
    std::vector<Gudang*> gudang;
    double pressedAt = 0.0;  // game time of the interact press

    Lelang() {
        m = MekanikLelang::instance;
        gudang = s.findObjectsOfType<Gudang>(true);
    }

    // Warehouse of that level (1 to 5), ready for the player: its opening hour, the level, the
    // cash; the rivals hold back every time unless the test lowers `menangLelang`.
    Gudang& ready(int level, float uang = 5000.0f, float hargaMulai = 0.0f) {
        Gudang& g = *gudang[static_cast<std::size_t>(level - 1)];
        if (hargaMulai > 0.0f) g.hargaMulai = hargaMulai;
        gv->levelPemain = std::max(gv->levelPemain, level);
        gv->uangPemain = uang;
        gv->menangLelang = 100;
        gv->jamFloat = (static_cast<float>(g.jamBuka) + 0.1f) / 24.0f;
        gv->jam = static_cast<float>(g.jamBuka);
        s.step();
        return g;
    }
    void press(Gudang& g) {
        g.InteraksiGudang();
        pressedAt = s.time().time;
    }
    // Runs until `t` seconds after the interact press.
    void until(double t) { s.runSeconds(pressedAt + t - s.time().time); }
    // The press, then the first cycle's clock running.
    void toBidding(Gudang& g) {
        press(g);
        until(13.1);
    }
    // A rival's bid as the cycle would make it.
    void rivalBid(float amount, const std::string& nama = "Budi") { m->Bid(amount, nama, glm::vec3(0.0f)); }
    // Steps until the cycle's clock runs again (a bid's pause is one second).
    void toClock() {
        for (int i = 0; i < 120 && !m->jalankanMekanik; ++i) s.step();
    }
    // Objects of the warehouse's lot still in the scene.
    int lotCount(const Gudang& g) const {
        int n = 0;
        for (const auto* l : {&g.listSpawnItem, &g.listSpawnKardus, &g.listSpawnSampah})
            for (std::size_t i = 0; i < l->size(); ++i)
                if ((*l)[i] && !(*l)[i]->destroyPending()) ++n;
        return n;
    }
    bool bidButtons() const { return m->buttonBid10->interactable && m->buttonBid20->interactable; }
    bool shown(const eng::Ref<eng::SceneObject>& o) const { return o && o->activeInHierarchy(); }
    std::string lastMessage() {
        const auto e = entries();
        return e.empty() ? std::string() : e.back();
    }
    int logCount(const std::string& part) const {
        const auto& lines = eng::devlog().lines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // Cues among `wanted`, in the order they were played.
    std::vector<std::string> cues(std::initializer_list<const char*> wanted) {
        std::vector<std::string> out;
        for (const std::string& c : oneShots())
            for (const char* w : wanted)
                if (c == w) out.push_back(c);
        return out;
    }
    std::string music() const {
        std::string last;
        for (const auto& e : const_cast<eng::Scene&>(s).audio().events())
            if (e.kind == eng::AudioEvent::Play) last = e.clip;
        return last;
    }
};

}  // namespace lapak::test
