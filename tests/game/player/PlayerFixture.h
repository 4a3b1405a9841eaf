// A small walking ground for the player tests: a floor, the player rig as the town builds it
// (capsule, controller, a camera node that pitches, a hand that takes "Hide") and helpers to
// put a wall, a ceiling or a ladder where a test wants one.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/GameVariable.h"
#include "game/player/HandAnimation.h"
#include "game/player/PlayerController.h"

namespace lapak::test {

// Stands in for the hand item controller: counts every write of its "Hide" flag.
class FakeHand final : public eng::Component, public HandAnimation {
    ENG_COMPONENT(FakeHand)
public:
    bool hide = false;
    int sends = 0;
    void SetHide(bool v) override {
        hide = v;
        ++sends;
    }
};

struct Ground {
    static constexpr float kEye = 0.8f;  // camera above the capsule's centre

    eng::Scene s;
    GameVariable* gv = nullptr;
    eng::SceneObject* player = nullptr;
    eng::SceneObject* head = nullptr;  // the pitching camera node
    eng::CharacterController* cc = nullptr;
    PlayerController* pc = nullptr;
    eng::Camera* cam = nullptr;
    FakeHand* hand = nullptr;

    // `feet`: where the capsule's bottom starts (0 stands on the floor).
    explicit Ground(float feet = 0.0f) {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        gv = &s.create("Sistem").add<GameVariable>();
        box("Lantai", {0, -0.5f, 0}, {60, 1, 60});
        player = &s.create("Player");
        player->tag = "Player";
        player->layer = 2;  // the town keeps the body out of rays
        player->transform.localPosition = {0, feet + 1.0f + 0.02f, 0};
        cc = &player->add<eng::CharacterController>();
        pc = &player->add<PlayerController>();
        hand = &player->add<FakeHand>();
        head = &s.create("Kamera", player);
        head->transform.localPosition = {0, kEye, 0};
        cam = &head->add<eng::Camera>();
        pc->gameVariable = gv;
        pc->camera = head;
        s.flushCreated();
        settle();
    }

    eng::SceneObject& box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        // Built inactive so the collider joins the world with its size already set.
        auto& o = s.create(name);
        o.setActive(false);
        o.transform.localPosition = at;
        auto& b = o.add<eng::BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        o.setActive(true);
        return o;
    }
    eng::SceneObject& ladder(glm::vec3 at) {
        auto& l = box("Tangga", at, {2, 6, 2}, true);
        l.tag = "Ladder";
        return l;
    }

    // A few frames with no input, so the capsule has felt the floor.
    void settle() { frames(5); }
    void frames(int n) { s.run(n); }
    eng::Input& in() { return s.input(); }
    float feet() const { return player->transform.position().y - cc->height * 0.5f; }
    float eyeY() const { return head->transform.position().y; }
};

}  // namespace lapak::test
