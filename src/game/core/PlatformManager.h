// Opens and closes the full-screen panels: at most one is open, and while it is the player is
// frozen, the cursor is free and the world clock stops. Also holds the cursor for play.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "game/core/GameVariable.h"

namespace lapak {

class PlatformManager final : public eng::Component {
    ENG_COMPONENT(PlatformManager)
public:
    eng::Ref<eng::SceneObject> look;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::Component> characterController;
    eng::Ref<eng::Component> playerController;
    eng::Ref<eng::Component> headBob;
    eng::Ref<eng::SceneObject> ui;
    static PlatformManager* Instance;

    static constexpr float kPopInSeconds = 0.5f;

    // Opens `panel` (nullptr: only freezes the player), closing the one open first.
    void BukaUi(eng::SceneObject* panel);
    void TutupUi();
    void CekPlatform();
    // True from BukaUi to TutupUi: a panel (or a freeze without one) has the player.
    bool panelOpen() const { return open_; }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    void setPlayerControl(bool on);
    bool open_ = false;
};

}  // namespace lapak
