#include "content/DesignerData.h"

#include <nlohmann/json.hpp>

#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "game/core/GameVariable.h"

namespace lapak {

int loadGameVariableData(GameVariable& record, const std::string& path) {
    nlohmann::json doc;
    std::string error;
    if (!eng::readJsonFile(path, doc, error)) {
        eng::devlog().warn("designer data " + path + ": " + error + "; GameVariable keeps its built-in defaults");
        return 0;
    }
    const auto groups = doc.is_object() ? doc.find("groups") : doc.end();
    if (!doc.is_object() || groups == doc.end() || !groups->is_array()) {
        eng::devlog().warn("designer data " + path + ": no \"groups\" list; GameVariable keeps its built-in defaults");
        return 0;
    }
    eng::warnUnknownKeys(doc, {"groups"}, "designer data " + path);
    // Each group is {"why": "...", "fields": {...}}: the note stays beside its values.
    int applied = 0;
    for (std::size_t i = 0; i < groups->size(); ++i) {
        const auto& group = (*groups)[i];
        const std::string where = path + " group " + std::to_string(i + 1);
        const auto fields = group.is_object() ? group.find("fields") : group.end();
        if (!group.is_object() || fields == group.end() || !fields->is_object()) {
            eng::devlog().warn("designer data " + where + ": no \"fields\" object; skipped");
            continue;
        }
        eng::warnUnknownKeys(group, {"fields"}, "designer data " + where);
        applied += eng::applyJsonFields(record, *fields, where);
    }
    return applied;
}

}  // namespace lapak
