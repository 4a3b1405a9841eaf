// The left hand: the small tools panel (nothing, the sponge, the screwdriver) that slides in
// on T or "Tools", the choice kept in the state record's `tool`, the left-hand model that goes
// with it and its icon on the interact button.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"

namespace lapak {

class PickupTools final : public eng::Component {
    ENG_COMPONENT(PickupTools)
public:
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::SceneObject> chooseTool;  // the panel
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<eng::Image> imageInteract;
    std::vector<std::string> spritesTool;  // icons by tool index
    eng::Ref<eng::Button> buttonClose;
    eng::Ref<eng::Button> buttonSponge;
    eng::Ref<eng::Button> buttonObeng;
    // A mark per tool index on its button; the chosen one's shows while the panel is open.
    eng::RefList<eng::SceneObject> tandaTool;
    // Vertical anchored position of the panel at the start and at the end of its slide-in.
    float posX1 = 480.0f;
    float posX2 = 0.0f;
    static PickupTools* Instance;

    static constexpr int kToolKosong = 0;
    static constexpr int kToolSponge = 2;
    static constexpr int kToolObeng = 3;
    static constexpr std::size_t kToolCount = 4;
    static constexpr float kSlideSeconds = 1.0f;

    void PickupNothing();
    void PickupSponge();
    void PickupObeng();
    void SetTool(int index);
    void CloseTools();
    // What T does: slides the panel in (or takes it away when it is the one open).
    void OpenTools();

    // The chosen index (0 when the record's choice is unreadable).
    int chosen() const;
    // The icon of the chosen tool; empty for none.
    std::string chosenSprite() const;
    bool open() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    void pick(int index);
    void showModels(int index);
    void showIcon(int index);
};

}  // namespace lapak
