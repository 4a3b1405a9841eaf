// The cleaning robot. Bought in town and carried home like any item; once it lies still on the
// shop floor it drives on the navmesh to the nearest piece of trash, pauses when it has it, and
// moves on. It only ever heads for pieces inside the shop zone along paths that stay inside it,
// and gives up a leg that makes no progress (the walkers' LegWatch), leaving that piece alone
// for a while. Picked up again (or set on a stand) it is just an item until it lies on the floor again.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LegWatch.h"
#include "game/shop/Sampah.h"
#include "game/shop/SampahSpawner.h"

namespace lapak {

class RobotClener final : public eng::Component {
    ENG_COMPONENT(RobotClener)
public:
    static constexpr float kDetikDiam = 0.5f;     // lying this still this long: it is on the floor
    static constexpr float kLajuDiam = 0.05f;     // metres per second that count as still
    static constexpr float kDetikSampai = 1.0f;   // at the path's end this long without the piece: given up
    static constexpr float kDetikLewati = 20.0f;  // a given-up piece is left alone this long
    static constexpr float kDetikCari = 0.5f;     // a clean floor is looked over again this often
    static constexpr std::size_t kMaxLewati = 64;

    eng::Ref<SampahSpawner> sampahSpawner;  // whose pieces it sweeps
    eng::Ref<eng::BoxCollider> zonaToko;    // the shop zone it never leaves
    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::Rigidbody> body;
    eng::Ref<eng::SceneObject> bumper;      // the trigger volume the trash reacts to; on while it works
    float kecepatan = 1.0f;                 // metres per second
    float jedaDetik = 1.5f;                 // the pause at each piece

    bool bekerja = false;  // on the floor and working
    eng::Ref<Sampah> target;

    // Inside the shop zone's floor plan (at any height).
    bool diZonaToko(glm::vec3 p) const;
    // The legs given up so far (for the developer log and tests).
    int legGagal() const { return legsGivenUp_; }

    void onUpdate() override;
    void onDisable() override;
    void describe(eng::Fields& f) override;

private:
    void watchRest(float dt);
    bool lyingFree() const;
    void Mulai();
    void Berhenti();
    void cariSampah();
    void watchLeg(float dt);
    void giveUpLeg(const char* why);
    bool pathInZone() const;
    bool skipped(const Sampah& s) const;

    struct Lewati {
        eng::Ref<Sampah> piece;
        double until = 0.0;
    };
    std::vector<Lewati> lewati_;
    float still_ = 0.0f;
    float jeda_ = 0.0f;
    float cari_ = 0.0f;
    LegWatch watch_;
    float atEnd_ = 0.0f;
    bool pathChecked_ = false;
    int legsGivenUp_ = 0;
};

}  // namespace lapak
