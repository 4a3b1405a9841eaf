#pragma once
// How the autoplayer names what it presses and walks to, in the script driver's own path words;
// shared by its shop round and its work on the goods.

#include <algorithm>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace lapak::autoplay {

inline std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// "Type[i]": the i-th component of its type in scene order, as script paths count them.
template <class T>
std::string indexed(eng::Scene& s, const T* c, const char* type) {
    const auto all = s.findObjectsOfType<T>(true);
    const auto it = std::find(all.begin(), all.end(), c);
    return std::string(type) + "[" + std::to_string(it - all.begin()) + "]";
}

inline bool active(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }

}  // namespace lapak::autoplay
