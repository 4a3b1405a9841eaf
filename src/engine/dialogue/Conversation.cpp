/*
 * Turns JSON text into a Conversation in two passes: the first gives the lines their ids and
 * indexes, the second reads texts, events and choices and turns each "next" into an index, with -1
 * for the end. Small mistakes are logged and get a default, while text that is not JSON, a missing
 * or empty "lines" list or a line that is not an object fails the parse. loadConversation passes a
 * file's text through parseConversation and returns the caller's fallback when either step fails.
 */
#include "engine/dialogue/Conversation.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace eng {

namespace {

using nlohmann::json;

int lineAt(const std::string& text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

// The file line of an entry, found by its id as written ("id": "salam").
int lineOfId(const std::string& text, const std::string& id) {
    // The quotes are part of the search, so "sal" does not match inside "salam". An id that is not
    // in the text gives 0, which where() leaves out of the place.
    const std::size_t at = text.find("\"" + id + "\"");
    return at == std::string::npos ? 0 : lineAt(text, at);
}

std::string where(const std::string& file, int line) { return file + (line > 0 ? ":" + std::to_string(line) : ""); }

std::string readText(const json& j, const char* key, const std::string& place) {
    const auto it = j.find(key);
    if (it == j.end()) return {};
    if (!it->is_string()) {
        devlog().warn(place + ": \"" + key + "\" is not text; left empty");
        return {};
    }
    std::string s = it->get<std::string>();
    if (s.size() > kMaxDialogueText) {
        devlog().warn(place + ": \"" + key + "\" is longer than " + std::to_string(kMaxDialogueText) + " bytes; cut");
        // s[cut] is the first byte dropped. If byte 600 is the second byte of a two-byte letter,
        // cut steps back to 599 and the whole letter goes, so the text stays valid UTF-8.
        std::size_t cut = kMaxDialogueText;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not mid-letter
        s.resize(cut);
    }
    return s;
}

std::vector<std::string> readEvents(const json& j, const char* key, const std::string& place) {
    std::vector<std::string> out;
    const auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_array()) {
        devlog().warn(place + ": \"" + key + "\" is not a list; no events");
        return out;
    }
    for (const json& e : *it) {
        if (static_cast<int>(out.size()) >= kMaxDialogueEvents) {
            devlog().warn(place + ": more than " + std::to_string(kMaxDialogueEvents) + " events; the rest dropped");
            break;
        }
        if (e.is_string() && !e.get<std::string>().empty()) out.push_back(e.get<std::string>());
        else devlog().warn(place + ": an event is not an operation name; skipped");
    }
    return out;
}

}  // namespace

bool parseConversation(const std::string& text, const std::string& file, Conversation& out) {
    out = Conversation{};
    out.file = file;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's byte position counts from 1 and lineAt wants an offset from 0, hence the
        // minus one; the test for 0 keeps the unsigned value from wrapping round.
        devlog().warn("conversation " + where(file, lineAt(text, e.byte == 0 ? 0 : e.byte - 1)) + ": not JSON (" + e.what() + ")");
        return false;
    }
    if (!doc.is_object() || !doc.contains("lines") || !doc["lines"].is_array() || doc["lines"].empty()) {
        devlog().warn("conversation " + file + ": no \"lines\" list");
        return false;
    }
    // First pass: ids, so that "next" may name a later line.
    std::map<std::string, int> index;
    const json& lines = doc["lines"];
    for (const json& l : lines) {
        if (static_cast<int>(out.lines.size()) >= kMaxDialogueLines) {
            devlog().warn("conversation " + file + ": more than " + std::to_string(kMaxDialogueLines) + " lines; the rest dropped");
            break;
        }
        DialogueLine line;
        if (l.is_object() && l.contains("id") && l["id"].is_string()) line.id = l["id"].get<std::string>();
        // A line without a usable id is named by its position, so the third gets "#3" and can be
        // led to by that name.
        if (line.id.empty()) line.id = "#" + std::to_string(out.lines.size() + 1);
        line.sourceLine = lineOfId(text, line.id);
        if (!index.emplace(line.id, static_cast<int>(out.lines.size())).second)
            devlog().warn("conversation " + where(file, line.sourceLine) + ": a second line \"" + line.id + "\"; the first one is the one led to");
        // One entry is pushed for each element, even one that is not an object, so that
        // out.lines[i] and lines[i] stay the same line in the second pass.
        out.lines.push_back(std::move(line));
    }
    // A missing "next" gives the caller's fallthrough, null and "end" give -1, and an unknown name
    // is logged and also gives -1. "end" is tested before the ids, which makes it a reserved word
    // here.
    auto target = [&](const json& j, const std::string& place, int fallthrough) {
        const auto it = j.find("next");
        if (it == j.end()) return fallthrough;
        if (it->is_null()) return -1;
        if (it->is_string()) {
            if (it->get<std::string>() == "end") return -1;
            const auto found = index.find(it->get<std::string>());
            if (found != index.end()) return found->second;
        }
        devlog().warn(place + ": \"next\" names no line; the conversation ends there");
        return -1;
    };
    bool ok = true;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        DialogueLine& line = out.lines[i];
        const std::string place = "conversation " + where(file, line.sourceLine) + " (line \"" + line.id + "\")";
        const json& l = lines[i];
        if (!l.is_object()) {
            devlog().warn(place + ": not an object");
            // The loop carries on after a bad line so that one run also logs the problems of the
            // rest; ok then makes the whole parse fail.
            ok = false;
            continue;
        }
        line.speaker = readText(l, "speaker", place);
        line.text = readText(l, "text", place);
        if (line.text.empty()) devlog().warn(place + ": no \"text\"");
        line.events = readEvents(l, "events", place);
        // A line without "next" goes on to the one written after it; the last one ends.
        const int after = i + 1 < out.lines.size() ? static_cast<int>(i + 1) : -1;
        line.next = target(l, place, after);
        if (const auto it = l.find("choices"); it != l.end()) {
            if (!it->is_array()) devlog().warn(place + ": \"choices\" is not a list; none shown");
            else
                for (const json& c : *it) {
                    if (static_cast<int>(line.choices.size()) >= kMaxDialogueChoices) {
                        devlog().warn(place + ": more than " + std::to_string(kMaxDialogueChoices) + " choices; the rest dropped");
                        break;
                    }
                    if (!c.is_object()) {
                        devlog().warn(place + ": a choice is not an object; skipped");
                        continue;
                    }
                    DialogueChoice choice;
                    choice.text = readText(c, "text", place);
                    if (choice.text.empty()) {
                        devlog().warn(place + ": a choice has no \"text\"; skipped");
                        continue;
                    }
                    choice.events = readEvents(c, "events", place);
                    // Unlike a line, a choice without "next" ends the conversation and does not go
                    // on to the line written below.
                    choice.next = target(c, place, -1);
                    line.choices.push_back(std::move(choice));
                }
        }
    }
    if (const auto it = doc.find("start"); it != doc.end()) {
        const auto found = it->is_string() ? index.find(it->get<std::string>()) : index.end();
        if (found != index.end()) out.start = found->second;
        else devlog().warn("conversation " + file + ": \"start\" names no line; it starts at the first");
    }
    out.endEvents = readEvents(doc, "end", "conversation " + file);
    // Empties the list, so a caller that ignores the result sees empty() and not a half-read
    // conversation.
    if (!ok) out.lines.clear();
    return ok;
}

Conversation loadConversation(const std::string& path, Conversation fallback) {
    std::ifstream in(path, std::ios::binary);
    Conversation c;
    if (!in) {
        devlog().warn("conversation " + path + ": cannot be read; the built-in one is used");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        if (parseConversation(text.str(), path, c)) return c;
        devlog().warn("conversation " + path + ": unusable; the built-in one is used");
    }
    fallback.file = path + " (built in)";
    return fallback;
}

}  // namespace eng
