// The number fields of a component that designer data may set without a declared range: each
// must either say its range or be marked runtime.
#pragma once

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Inspect.h"

namespace lapak::test {

inline std::vector<std::string> numbersWithoutRange(eng::Inspectable& thing) {
    std::vector<std::string> out;
    for (const eng::Field& f : eng::allFields(thing)) {
        const bool number = std::visit(
            [](const auto& p) -> bool {
                using P = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<P, eng::Property<int>> || std::is_same_v<P, eng::Property<float>>)
                    return static_cast<bool>(p.set);  // a read-only one cannot be set at all
                return std::is_same_v<P, int*> || std::is_same_v<P, float*> || std::is_same_v<P, glm::vec2*> ||
                       std::is_same_v<P, glm::vec3*> || std::is_same_v<P, glm::vec4*> ||
                       std::is_same_v<P, std::vector<int>*> || std::is_same_v<P, std::vector<float>*>;
            },
            f.ptr);
        if (number && !f.ranged && !f.runtime) out.push_back(f.name);
    }
    return out;
}

}  // namespace lapak::test
