/*
 * Turns a Tape into line-based text and back. write puts out the settings and start files, merges
 * the four event lists into one stream ordered by frame, and closes with the frame count and a
 * hash of the text above it. read works in stages: the leading word and format, then the hash, and
 * only then the lines, each told apart by its first word. Structured payloads travel as one-line
 * JSON and file bytes as hex, so the encoding helpers come in pairs that have to change together.
 */
#include "engine/replay/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng::replay {

namespace {

using Json = nlohmann::json;
constexpr const char* kMagic = "lapak-replay";

std::string hex(std::uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Takes exactly what hex writes: 16 digits, letters in lower case. Each digit shifts the value up
// four bits, so an ending of 1f gives 1 * 16 + 15 = 31.
bool parseHex(const std::string& s, std::uint64_t& out) {
    if (s.size() != 16) return false;
    out = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        out = out << 4 | static_cast<std::uint64_t>(d);
    }
    return true;
}

bool parseInt(const std::string& s, std::int64_t& out) {
    if (s.empty() || s.size() > 19) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// The four flags go by position, so this order and the one in snapshotOf must match; a swap on one
// side would still read without an error.
Json pressesJson(const std::map<std::string, Input::Press>& m) {
    Json j = Json::object();
    for (const auto& [name, p] : m) j[name] = Json::array({p.held, p.down, p.up, p.releaseNext});
    return j;
}

// Gives a single line, which the reader needs: dump without an indent adds no line breaks and
// escapes those inside strings.
std::string snapshotText(const Input::Snapshot& s) {
    Json j = Json::object();
    j["a"] = s.axes;
    j["d"] = s.deltas;
    j["b"] = pressesJson(s.buttons);
    j["k"] = pressesJson(s.keys);
    j["p"] = Json::array({s.pointer.x, s.pointer.y});
    return j.dump();
}

// Throws on a wrong shape (the caller turns it into the damaged line).
Input::Snapshot snapshotOf(const std::string& text) {
    const Json j = Json::parse(text);
    Input::Snapshot s;
    s.axes = j.at("a").get<std::map<std::string, float>>();
    s.deltas = j.at("d").get<std::map<std::string, float>>();
    auto presses = [](const Json& from, std::map<std::string, Input::Press>& to) {
        for (const auto& [name, v] : from.items()) {
            // Indexing a const array does not check its bounds, so the length is tested first. The
            // exception's text is dropped: read catches std::exception and gives its own message.
            if (!v.is_array() || v.size() != 4) throw std::runtime_error("press");
            to[name] = Input::Press{v[0].get<bool>(), v[1].get<bool>(), v[2].get<bool>(), v[3].get<bool>()};
        }
    };
    presses(j.at("b"), s.buttons);
    presses(j.at("k"), s.keys);
    const Json& p = j.at("p");
    s.pointer = {p.at(0).get<float>(), p.at(1).get<float>()};
    return s;
}

std::string uiText(const UiInput& u) {
    Json j = Json::object();
    j["k"] = std::string(1, static_cast<char>(u.kind));
    j["i"] = u.pointer;
    j["p"] = Json::array({u.px.x, u.px.y});
    j["s"] = Json::array({u.width, u.height});
    if (u.kind == UiInput::Kind::Key) j["e"] = u.key;
    if (u.kind == UiInput::Kind::Text) j["t"] = u.text;
    return j.dump();
}

// Throws on a wrong shape (the caller turns it into the damaged line).
UiInput uiOf(const std::string& text) {
    const Json j = Json::parse(text);
    UiInput u;
    const std::string kind = j.at("k").get<std::string>();
    // The cast below would take any character, so the letter is checked against the known kinds
    // first.
    static const std::string kinds = "dmuhtkc";
    if (kind.size() != 1 || kinds.find(kind[0]) == std::string::npos) throw std::runtime_error("kind");
    u.kind = static_cast<UiInput::Kind>(kind[0]);
    u.pointer = j.at("i").get<std::int64_t>();
    u.px = {j.at("p").at(0).get<float>(), j.at("p").at(1).get<float>()};
    u.width = j.at("s").at(0).get<int>();
    u.height = j.at("s").at(1).get<int>();
    if (u.width < 0 || u.height < 0 || u.width > 16384 || u.height > 16384) throw std::runtime_error("size");
    if (j.contains("e")) u.key = j.at("e").get<int>();
    if (j.contains("t")) u.text = j.at("t").get<std::string>();
    return u;
}

// Start files can hold line breaks and spaces; as hex they stay one word on one line. The loop
// variable is unsigned because a byte above 127 could otherwise give a negative index: 0xAF
// becomes "af" through indexes 10 and 15.
std::string hexBytes(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reverses hexBytes two digits at a time, so an odd length fails at once. Empty text is a valid
// empty file. After a bad digit, out keeps the bytes read so far.
bool bytesOf(const std::string& text, std::string& out) {
    if (text.size() % 2) return false;
    out.clear();
    out.reserve(text.size() / 2);
    auto nib = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = nib(text[i]), lo = nib(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi << 4 | lo);
    }
    return true;
}

// The first word of a line and the rest after one space.
std::pair<std::string, std::string> split(const std::string& line) {
    // Only the first space cuts, so the rest can hold spaces of its own: "s 120 open door" gives
    // "s" and "120 open door", and a second split gives "120" and "open door".
    const auto sp = line.find(' ');
    if (sp == std::string::npos) return {line, std::string()};
    return {line.substr(0, sp), line.substr(sp + 1)};
}

}  // namespace

const std::vector<std::string>& startFileNames() {
    static const std::vector<std::string> names = {"lapak.sav", "preferences.json"};
    return names;
}

// Passing an earlier result as h carries on from it, so hashing a and then b equals hashing a + b;
// totalOf folds many parts this way. The result is stored in replay files, so a change here makes
// existing ones fail their checksum.
std::uint64_t fnv1a(const std::string& text, std::uint64_t h) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Flags, commands and part names go out as they are, so each must be free of line breaks.
// Commands, presses and checks must already be in rising frame order: the loop only moves forward
// through them, and read refuses a frame that goes back.
std::string write(const Tape& tape) {
    std::ostringstream out;
    out << kMagic << ' ' << kFormat << '\n';
    out << "game " << tape.gameVersion << '\n';
    out << "seed " << tape.seed << '\n';
    out << "every " << tape.every << '\n';
    for (const std::string& f : tape.flags) out << "flag " << f << '\n';
    for (const auto& [name, bytes] : tape.startFiles) out << "file " << name << ' ' << hexBytes(bytes) << '\n';
    // Events in frame order: the commands before a frame, its input, the check after it.
    auto input = tape.inputs.begin();
    auto command = tape.commands.begin();
    auto check = tape.checks.begin();
    auto ui = tape.ui.begin();
    for (;;) {
        // One past the limit means nothing is left. Each round takes the smallest frame among the
        // four lists and writes what sits on it: with inputs at 0 and 10 and a command and a check
        // at 10, the first round gives "i 0", the second "s 10", "i 10", "c 10", and the third
        // stops.
        std::int64_t next = kMaxFrames + 1;
        if (input != tape.inputs.end()) next = std::min(next, input->first);
        if (ui != tape.ui.end()) next = std::min(next, ui->first);
        if (command != tape.commands.end()) next = std::min(next, command->first);
        if (check != tape.checks.end()) next = std::min(next, check->frame);
        if (next > kMaxFrames) break;
        for (; command != tape.commands.end() && command->first == next; ++command)
            out << "s " << command->first << ' ' << command->second << '\n';
        for (; ui != tape.ui.end() && ui->first == next; ++ui) out << "u " << ui->first << ' ' << uiText(ui->second) << '\n';
        if (input != tape.inputs.end() && input->first == next) {
            out << "i " << input->first << ' ' << snapshotText(input->second) << '\n';
            ++input;
        }
        if (check != tape.checks.end() && check->frame == next) {
            out << "c " << check->frame << ' ' << hex(check->total) << '\n';
            // These lines carry no frame; read hangs them on the latest "c" line, so they must
            // come before the next one. The hash stands before the name because part names contain
            // spaces.
            for (const auto& [name, h] : check->changed) out << "p " << hex(h) << ' ' << name << '\n';
            for (const std::string& name : check->gone) out << "g " << name << '\n';
            ++check;
        }
    }
    out << "end " << tape.frames << '\n';
    const std::string body = out.str();
    return body + "sum " + hex(fnv1a(body)) + '\n';
}

// Fills out as the lines come in, so after false it can hold part of a tape. The order of the
// checks decides the message: another format is named as such before the checksum or the lines are
// looked at.
bool read(const std::string& text, const std::string& gameVersion, Tape& out, std::string& why) {
    out = Tape{};
    const std::string magic = std::string(kMagic) + ' ';
    if (text.compare(0, magic.size(), magic) != 0) {
        why = "not a replay file";
        return false;
    }
    {
        std::int64_t format = 0;
        const std::string first = text.substr(magic.size(), text.find('\n') - magic.size());
        if (!parseInt(first, format)) {
            why = "not a replay file";
            return false;
        }
        if (format != kFormat) {
            why = "replay format " + first + ", this game reads format " + std::to_string(kFormat);
            return false;
        }
    }
    // The last line holds the checksum of all before it; without it the file was cut short.
    const auto sumAt = text.rfind("\nsum ");
    if (sumAt == std::string::npos || text.back() != '\n') {
        why = "truncated: the file ends before its last line";
        return false;
    }
    std::uint64_t sum = 0;
    // Skips the 5 characters of the tag with its leading line break and leaves off the final line
    // break, hence 5 + 1 = 6. A whole file leaves 16 digits here.
    if (!parseHex(text.substr(sumAt + 5, text.size() - sumAt - 6), sum)) {
        why = "truncated: the file ends before its last line";
        return false;
    }
    const std::string body = text.substr(0, sumAt + 1);
    if (fnv1a(body) != sum) {
        why = "damaged: its checksum does not match its content";
        return false;
    }

    std::istringstream in(body);
    std::string line;
    std::getline(in, line);
    int lineNo = 1;
    bool ended = false, sawGame = false;
    std::int64_t last = -1;  // events come in frame order
    auto bad = [&](const std::string& what) {
        why = "damaged at line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    // Shared by the s, u, i and c lines, so they keep one common order. An equal frame passes,
    // since a frame can have several events: after 10, another 10 is fine and 9 is not.
    auto frameOf = [&](const std::string& word, std::int64_t& f) {
        if (!parseInt(word, f) || f > kMaxFrames) return false;
        if (f < last) return false;
        last = f;
        return true;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (ended) return bad("a line after the end");
        auto [word, rest] = split(line);
        std::int64_t n = 0;
        if (word == "game") {
            out.gameVersion = rest;
            sawGame = true;
            if (rest != gameVersion) {
                why = "recorded by Lapak " + rest + ", this is Lapak " + gameVersion;
                return false;
            }
        } else if (word == "seed") {
            // A seed can need all 64 unsigned bits, up to 20 digits, more than parseInt takes.
            // Checking that p reached the end refuses a seed such as 12x.
            auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out.seed);
            if (rest.empty() || ec != std::errc() || p != rest.data() + rest.size()) return bad("a bad seed");
        } else if (word == "every") {
            if (!parseInt(rest, n) || n < 1 || n > kMaxEvery) return bad("a checkpoint interval out of 1.." + std::to_string(kMaxEvery));
            out.every = static_cast<int>(n);
        } else if (word == "flag") {
            out.flags.push_back(rest);
        } else if (word == "file") {
            auto [name, bytes] = split(rest);
            const auto& names = startFileNames();
            if (std::find(names.begin(), names.end(), name) == names.end()) return bad("a start file of an unknown name");
            if (!bytesOf(bytes, out.startFiles[name])) return bad("a start file that does not read");
        } else if (word == "s" || word == "i" || word == "c" || word == "u") {
            auto [f, payload] = split(rest);
            if (!frameOf(f, n)) return bad("a frame out of order or range");
            if (word == "s") {
                out.commands.emplace_back(n, payload);
            } else if (word == "u") {
                try {
                    out.ui.emplace_back(n, uiOf(payload));
                } catch (const std::exception&) {
                    return bad("an unreadable press");
                }
            } else if (word == "i") {
                try {
                    // A second input line for the same frame replaces the first, while commands
                    // and presses on one frame pile up in order.
                    out.inputs[n] = snapshotOf(payload);
                } catch (const std::exception&) {
                    return bad("unreadable input");
                }
            } else {
                Checkpoint c;
                c.frame = n;
                if (!parseHex(payload, c.total)) return bad("a bad checksum");
                out.checks.push_back(std::move(c));
            }
        } else if (word == "p" || word == "g") {
            if (out.checks.empty()) return bad("a part before any checkpoint");
            if (word == "g") {
                out.checks.back().gone.push_back(rest);
            } else {
                auto [h, name] = split(rest);
                std::uint64_t v = 0;
                if (!parseHex(h, v) || name.empty()) return bad("a bad part");
                out.checks.back().changed.emplace_back(name, v);
            }
        } else if (word == "end") {
            // The count may equal the last event's frame but not fall below it: after an event at
            // 120, 120 passes and 119 fails.
            if (!parseInt(rest, n) || n > kMaxFrames || n < last) return bad("a bad frame count");
            out.frames = n;
            ended = true;
        } else {
            return bad("unknown line \"" + word + "\"");
        }
    }
    // Seed and interval keep the Tape's defaults when their lines are absent, but without a game
    // line the version was never compared, so the tape is refused.
    if (!sawGame) {
        why = "damaged: no game version";
        return false;
    }
    if (!ended) {
        why = "truncated: no end line";
        return false;
    }
    return true;
}

}  // namespace eng::replay
