// The real content scene, built and run for one frame, with handles on what the core tests read.
#pragma once

#include <string>
#include <vector>

#include "content/TownScene.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/core/Uang.h"
#include "game/core/UangConverter.h"
#include "game/core/Waktu.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak::test {

struct Town {
    eng::Scene s;
    GameVariable* gv = nullptr;
    Waktu* waktu = nullptr;

    // `started` false leaves the scene built but not yet stepped, so a test can set the
    // values a save would have restored before the components start.
    explicit Town(bool started = true, SceneOptions options = {}) {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        buildTownScene(s, options);
        gv = GameVariable::Instance;
        waktu = s.findObjectOfType<Waktu>();
        if (started) s.step();
    }
    ~Town() { UangConverter::setDecimalComma(false); }

    template <class T>
    T& one() {
        return *s.findObjectOfType<T>();
    }
    eng::SceneObject& at(const std::string& path) { return *s.findPath(path); }
    std::string text(const std::string& path) { return at(path).get<eng::Text>()->text; }
    void seconds(double secs) { s.runSeconds(secs); }

    // Texts of the message entries on screen now.
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (auto* o : at("/Canvas/Hud/panelPemberitahuan").children())
            if (!o->destroyPending())
                if (auto* t = o->getInChildren<eng::Text>(true)) out.push_back(t->text);
        return out;
    }
    // One-shots played on the effect source since the last clear.
    std::vector<std::string> oneShots() {
        std::vector<std::string> out;
        for (auto& e : s.audio().events())
            if (e.kind == eng::AudioEvent::OneShot) out.push_back(e.clip);
        return out;
    }
};

}  // namespace lapak::test
