#include "game/player/UbahNama.h"

#include "engine/SceneObject.h"

namespace lapak {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
}

std::string UbahNama::plainName(const std::string& name) {
    if (name.find(kCloneSuffix) == std::string::npos) return name;
    // A copy of a copy carries the suffix twice; it goes every time.
    std::string out = name;
    for (auto at = out.find(kCloneSuffix); at != std::string::npos; at = out.find(kCloneSuffix))
        out.erase(at, kCloneSuffix.size());
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

void UbahNama::onCreate() { object().name = plainName(object().name); }

}  // namespace lapak
