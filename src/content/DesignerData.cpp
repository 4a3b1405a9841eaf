/*
 * Overlays the designer's JSON files on values that the game objects already hold. Both loaders
 * read a file, check its outer shape, warn of unknown keys and let eng::applyJsonFields write the
 * fields. Problems go to the developer log and loading carries on. The chat loader then checks the
 * handler's resulting state, whether or not the file was read.
 */
#include "content/DesignerData.h"

#include <nlohmann/json.hpp>

#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/shop/DialogPembeliHandler.h"
#include "game/shop/NpcPembeli.h"

namespace lapak {

// Bad groups are passed over one by one, so the sum returned covers the groups that had a usable
// "fields" object.
int loadGameVariableData(GameVariable& record, const std::string& path) {
    nlohmann::json doc;
    std::string error;
    if (!eng::readJsonFile(path, doc, error)) {
        eng::devlog().warn("designer data " + path + ": " + error + "; GameVariable keeps its built-in defaults");
        return 0;
    }
    const auto groups = doc.is_object() ? doc.find("groups") : doc.end();
    // The order of the tests matters: the iterator is dereferenced only once it is known not to be
    // the end.
    if (!doc.is_object() || groups == doc.end() || !groups->is_array()) {
        eng::devlog().warn("designer data " + path + ": no \"groups\" list; GameVariable keeps its built-in defaults");
        return 0;
    }
    eng::warnUnknownKeys(doc, {"groups"}, "designer data " + path);
    // Each group is {"why": "...", "fields": {...}}: the note stays beside its values.
    int applied = 0;
    for (std::size_t i = 0; i < groups->size(); ++i) {
        const auto& group = (*groups)[i];
        // Groups are numbered from 1 in the log, so index 0 reads as "group 1".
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

namespace {
// A bubble holds a sentence or two; a longer line is a data slip.
constexpr std::size_t kMaxKata = 160;
}  // namespace

void loadChatLines(DialogPembeliHandler& handler, const std::string& path) {
    using Kata = DialogPembeliHandler::Kata;
    struct List {
        const char* key;
        std::vector<std::string>* lines;
        Kata kind;
    };
    // The pointers lead into the handler itself, so the checks at the end see whatever the file
    // left there; the kind selects the matching built-in list.
    const List lists[] = {{"listKataPembuka", &handler.listKataPembuka, Kata::Pembuka},
                          {"listKataMenawar", &handler.listKataMenawar, Kata::Menawar},
                          {"listKataMenolak", &handler.listKataMenolak, Kata::Menolak},
                          {"listKataKemahalan", &handler.listKataKemahalan, Kata::Kemahalan}};
    // Copied before the file is applied, since this is the value to return to if the new tag
    // proves bad.
    const std::string warna = handler.warnaHarga;
    nlohmann::json doc;
    std::string error;
    if (!eng::readJsonFile(path, doc, error)) {
        eng::devlog().warn("designer data " + path + ": " + error + "; the buyers speak their built-in lines");
    } else if (!doc.is_object()) {
        eng::devlog().warn("designer data " + path + ": not an object; the buyers speak their built-in lines");
    } else {
        eng::warnUnknownKeys(doc, {"listKataPembuka", "listKataMenawar", "listKataMenolak", "listKataKemahalan", "warnaHarga"},
                             "designer data " + path);
        // Only these five keys are copied over, so no other key in the file can reach a field of
        // the handler.
        nlohmann::json fields = nlohmann::json::object();
        for (const char* k : {"listKataPembuka", "listKataMenawar", "listKataMenolak", "listKataKemahalan", "warnaHarga"})
            if (doc.contains(k)) fields[k] = doc[k];
        eng::applyJsonFields(handler, fields, path);
    }
    // The price colour is a tag the bubbles' rich text reads: "<#RRGGBB>".
    glm::vec4 c;
    const std::string& tag = handler.warnaHarga;
    // The brackets are cut off before parsing: "<#FFCC00>" has 9 characters, and substr(1, 7)
    // gives "#FFCC00". Only the success of the parse counts; the colour in c is not used.
    if (tag.size() < 4 || tag.front() != '<' || tag.back() != '>' || !eng::parseHexColor(tag.substr(1, tag.size() - 2), c)) {
        // Log before restoring: tag is a reference to warnaHarga and would already show the old
        // value after the assignment.
        eng::devlog().warn("designer data " + path + ": warnaHarga \"" + tag + "\" is no colour tag; " + warna + " is kept");
        handler.warnaHarga = warna;
    }
    for (const List& l : lists) {
        // The length is in bytes, so accented letters in UTF-8 count more than once; 160 passes
        // and 161 is dropped.
        std::erase_if(*l.lines, [&](const std::string& line) {
            const bool bad = line.empty() || line.size() > kMaxKata;
            if (bad) eng::devlog().warn("designer data " + path + ": a line of " + l.key + " is empty or longer than " +
                                        std::to_string(kMaxKata) + " bytes; skipped");
            return bad;
        });
        // Tested after the filter, so a list whose lines were all dropped is refilled as well as
        // one that came empty.
        if (!l.lines->empty()) continue;
        eng::devlog().warn("designer data " + path + ": " + l.key + " has no lines; the built-in ones are used");
        *l.lines = DialogPembeliHandler::kataBawaan(l.kind);
    }
}

}  // namespace lapak
