// Is a local transform (position, rotation, scale) the same as one kept from before? For the
// code that keeps a copy of the links above an object to tell whether it moved, which asks this
// of every link every frame.
#pragma once

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/SceneObject.h"

namespace eng {

// The ten numbers compared as == compares them (a NaN equal to nothing, -0 equal to 0). With SSE
// it is three packed compares: the load of each three-number vector takes in one number of the
// field beside it (the rotation after the position, before the scale) and leaves it out, so the
// three must be kept in that order, side by side, in both structs (they are in Transform).
inline bool sameLocal(const glm::vec3& p1, const glm::quat& q1, const glm::vec3& s1, const glm::vec3& p2,
                      const glm::quat& q2, const glm::vec3& s2) {
#if defined(__SSE__)
    const auto at = [](const auto& v) { return reinterpret_cast<const float*>(&v); };
    const int p = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(at(p1)), _mm_loadu_ps(at(p2))));
    const int q = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(at(q1)), _mm_loadu_ps(at(q2))));
    const int s = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(at(s1) - 1), _mm_loadu_ps(at(s2) - 1)));
    return (p & 0x7) == 0x7 && q == 0xF && (s & 0xE) == 0xE;
#else
    return p1 == p2 && q1 == q2 && s1 == s2;
#endif
}

// The links from an object up to its root as last seen, to tell whether it moved without working
// out its world pose: unchanged, nothing on the way up moved.
struct KeptLocal {
    const SceneObject* obj;
    glm::vec3 pos;  // the three in Transform's order, for the packed compare
    glm::quat rot;
    glm::vec3 scale;
};
using KeptChain = std::vector<KeptLocal>;

inline bool sameChain(const SceneObject& from, const KeptChain& kept) {
    std::size_t i = 0;
    for (const SceneObject* o = &from; o; o = o->parent(), ++i) {
        if (i >= kept.size()) return false;
        const KeptLocal& l = kept[i];
        const Transform& t = o->transform;
        if (l.obj != o || !sameLocal(l.pos, l.rot, l.scale, t.localPosition, t.localRotation, t.localScale)) return false;
    }
    return i == kept.size();
}

inline void keepChain(const SceneObject& from, KeptChain& kept) {
    kept.clear();
    for (const SceneObject* o = &from; o; o = o->parent())
        kept.push_back({o, o->transform.localPosition, o->transform.localRotation, o->transform.localScale});
}

}  // namespace eng
