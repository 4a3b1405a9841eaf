/*
 * Checks that eng::sameLocal tells a kept position, rotation and scale from the live ones exactly
 * as == on each float would, with no tolerance. The test copies a transform, changes one number at
 * a time and compares again after every change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/LocalCompare.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace {

// A kept copy laid out as the physics and the walls keep theirs.
struct Kept {
    // Not passed to sameLocal; only the three values are compared.
    const void* obj = nullptr;
    glm::vec3 pos;
    glm::quat rot;
    glm::vec3 scale;
};

TEST(LocalCompare, EachOfTheTenNumbersCountsAndOnlyAsEqualityDoes) {
    eng::Scene s;
    auto& o = s.create("Benda");
    eng::Transform& t = o.transform;
    t.localPosition = {1.0f, -2.0f, 3.0f};
    t.localRotation = glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f));
    t.localScale = {1.0f, 2.0f, 0.5f};
    const Kept k{&o, t.localPosition, t.localRotation, t.localScale};
    // Captures by reference, so each call compares the untouched copy k with whatever the
    // transform holds at that moment.
    const auto same = [&] { return eng::sameLocal(k.pos, k.rot, k.scale, t.localPosition, t.localRotation, t.localScale); };
    ASSERT_TRUE(same());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // These point into the live transform, so a write through one is seen by the next same().
    float* fields[10] = {&t.localPosition.x, &t.localPosition.y, &t.localPosition.z, &t.localRotation.x, &t.localRotation.y,
                         &t.localRotation.z, &t.localRotation.w, &t.localScale.x,    &t.localScale.y,    &t.localScale.z};
    for (int i = 0; i < 10; ++i) {
        float* f = fields[i];
        const float was = *f;
        *f = std::nextafter(was, 10.0f);  // the smallest change there is
        EXPECT_FALSE(same()) << "number " << i;
        *f = nan;
        EXPECT_FALSE(same()) << "number " << i << " a NaN";
        *f = was;
        EXPECT_TRUE(same()) << "number " << i;
    }

    // -0 and 0 are equal, as == has it; a NaN kept is not equal even to itself.
    t.localPosition.y = 0.0f;
    // Copied while y is +0; the live y then becomes -0, which differs in its sign bit alone.
    Kept z{&o, t.localPosition, t.localRotation, t.localScale};
    t.localPosition.y = -0.0f;
    EXPECT_TRUE(eng::sameLocal(z.pos, z.rot, z.scale, t.localPosition, t.localRotation, t.localScale));
    t.localScale.z = nan;
    z.scale.z = nan;
    EXPECT_FALSE(eng::sameLocal(z.pos, z.rot, z.scale, t.localPosition, t.localRotation, t.localScale));
}

}  // namespace
