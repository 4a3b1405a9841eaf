/*
 * Turns the text of a driver script into a list of typed commands, or stops at the first bad line
 * with its number and a reason. Loading reads the whole file and hands the text to the script
 * parser, which gives each line its own line parser and a fresh command to fill. The line parser
 * splits the line into words, picks the command kind from the first word and applies that kind's
 * rules for count, range and form. Short arguments come from the split words, while free text is
 * cut from the raw line through the words' offsets. Paths are checked for syntax alone, since no
 * scene is at hand here.
 */
#include "engine/script/ScriptParser.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng::script {

namespace {

// The offset points at the word's first raw character, an opening quote included, so free text can
// be cut from the line with its inner spacing and quotes intact.
struct Word {
    std::string text;       // quotes removed
    std::size_t start = 0;  // offset in the line
};

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks has no first character to cut from, so it becomes empty here;
    // past this point the second search is sure to find something.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Trims before looking at the quotes, so blanks outside them go and blanks inside them stay: `  "
// hi "  ` becomes ` hi `. The size test keeps a lone quote character from counting as both the
// opening and the closing one.
std::string unquote(std::string s) {
    s = trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Splits a line into words; `end` is where the comment starts (or the line's length).
bool splitWords(const std::string& line, std::vector<Word>& words, std::size_t& end, std::string& error) {
    words.clear();
    end = line.size();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        // Tested only where a word begins, which is what lets `a#b` stay one word while `a #b`
        // ends the line after `a`. Text cut up to `end` therefore leaves the comment out.
        if (line[i] == '#') {
            end = i;
            break;
        }
        Word w;
        w.start = i;
        bool quoted = false;
        for (; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"') {
                // A quote toggles the state without ending the word, so `@"Big Door".open` is one
                // word, `@Big Door.open`. A bare `""` still reaches the push below and counts as
                // an empty word.
                quoted = !quoted;
                continue;
            }
            if (!quoted && (c == ' ' || c == '\t')) break;
            w.text += c;
        }
        if (quoted) {
            error = "unclosed quote";
            return false;
        }
        words.push_back(std::move(w));
    }
    return true;
}

// Matching is exact and case-sensitive. `kind` is written only on a match; the comma expression
// assigns it and then yields true. A new command needs an entry here as well as a case in run().
bool commandKind(const std::string& word, CommandKind& kind) {
    static const std::pair<const char*, CommandKind> kinds[] = {
        {"seed", CommandKind::Seed},     {"wait", CommandKind::Wait},     {"frames", CommandKind::Frames},
        {"key", CommandKind::Key},       {"axis", CommandKind::Axis},     {"button", CommandKind::Button},
        {"click", CommandKind::Click},   {"type", CommandKind::Type},     {"drag", CommandKind::Drag},
        {"goto", CommandKind::Goto},     {"aim", CommandKind::Aim},       {"set", CommandKind::Set},
        {"get", CommandKind::Get},       {"expect", CommandKind::Expect}, {"call", CommandKind::Call},
        {"screenshot", CommandKind::Screenshot}, {"bench", CommandKind::Bench},   {"quit", CommandKind::Quit},
        {"save", CommandKind::Save},     {"load", CommandKind::Load},
    };
    for (const auto& [name, k] : kinds)
        if (word == name) return kind = k, true;
    return false;
}

// `~` and `contains` give the same operator, so messages built with opText() show `~` for both.
bool compareOp(const std::string& word, CompareOp& op) {
    static const std::pair<const char*, CompareOp> ops[] = {
        {"==", CompareOp::Eq}, {"!=", CompareOp::Ne}, {"<", CompareOp::Lt}, {"<=", CompareOp::Le},
        {">", CompareOp::Gt},  {">=", CompareOp::Ge}, {"~", CompareOp::Contains}, {"contains", CompareOp::Contains},
    };
    for (const auto& [name, o] : ops)
        if (word == name) return op = o, true;
    return false;
}

// The longest run of seconds a wait may ask for (about 31 years of game time).
constexpr double kMaxWait = 1e9;
// A bench longer than this (about 28 minutes at 60 frames a second) is a typo, not a measurement.
constexpr std::int64_t kMaxBench = 100000;
// Farther than any canvas reaches; keeps a drag point a sane float.
constexpr double kMaxCanvas = 1e6;

// Parses one line into the caller's Command. It holds references to the line, the command and the
// error text, so these must outlive it. run() goes first and once; blank() and flags() then tell
// whether the line produced a command at all, because run() also returns true for an empty line
// and for a `flags` line, where the Command keeps its defaults.
class LineParser {
public:
    LineParser(const std::string& line, Command& cmd, std::string& error) : line_(line), cmd_(cmd), error_(error) {}

    bool run() {
        if (!splitWords(line_, words_, end_, error_)) return false;
        // An empty or comment-only line is a success. Leaving here also guarantees at least one
        // word below, which the `words_.size() - 1` in the count checks depends on to avoid
        // wrapping around.
        if (words_.empty()) return blank_ = true;
        const std::string& verb = words_[0].text;
        if (verb == "flags") {
            // The program's own flags this script runs under; the program checks them.
            if (words_.size() < 2) return fail("missing argument (flags --FLAG ...)");
            for (std::size_t i = 1; i < words_.size(); ++i) flags_.push_back(words_[i].text);
            return true;
        }
        if (!commandKind(verb, cmd_.kind)) return fail("unknown command " + verb);
        switch (cmd_.kind) {
            case CommandKind::Seed: {
                if (!exactly(1, "seed N")) return false;
                const std::string& t = words_[1].text;
                // Parsing straight into the unsigned 64-bit seed refuses a minus sign and anything
                // too large. The end-pointer test refuses trailing characters, so `12x` fails
                // rather than becoming 12.
                auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), cmd_.seed);
                if (ec != std::errc() || p != t.data() + t.size()) return fail("bad seed " + t + " (a whole number from 0)");
                return true;
            }
            case CommandKind::Wait: {
                if (!exactly(1, "wait SECONDS")) return false;
                double s = 0;
                if (!parseNumber(words_[1].text, s) || s < 0 || s > kMaxWait)
                    return fail("bad number " + words_[1].text + " (seconds from 0)");
                // Waits become frames at 60 a second, rounded to the nearest: 0.5 gives 30, 0.01
                // (0.6 of a frame) gives 1, and 0.005 (0.3) gives 0. The range check above keeps
                // the product at 6e10 or less, well inside 64 bits.
                cmd_.frames = std::llround(s * 60.0);
                return true;
            }
            case CommandKind::Frames:
                if (!exactly(1, "frames N")) return false;
                // The upper limit is the longest wait in frames, 1e9 * 60, so both ways of waiting
                // share one bound.
                if (!parseWhole(words_[1].text, cmd_.frames) || cmd_.frames < 0 || cmd_.frames > kMaxWait * 60)
                    return fail("bad number " + words_[1].text + " (a whole number of frames from 0)");
                return true;
            case CommandKind::Key: {
                if (!atLeast(1, "key NAME [press|down|up]")) return false;
                if (words_.size() > 3) return fail("too many arguments (key NAME [press|down|up])");
                cmd_.name = words_[1].text;
                // With no third word the action stays at the Command's default, Press.
                if (words_.size() == 3) {
                    const std::string& a = words_[2].text;
                    if (a == "press") cmd_.key = KeyAction::Press;
                    else if (a == "down") cmd_.key = KeyAction::Down;
                    else if (a == "up") cmd_.key = KeyAction::Up;
                    else return fail("bad key action " + a + " (press, down or up)");
                }
                return true;
            }
            case CommandKind::Axis: {
                if (!atLeast(2, "axis NAME VALUE")) return false;
                // The value is the last word and the name is whatever lies between, so `axis Mouse
                // X 0.5` gives the name `Mouse X` and 0.5 without quotes.
                if (!parseNumber(words_.back().text, cmd_.number)) return fail("bad number " + words_.back().text);
                cmd_.name = between(1, words_.size() - 1);
                return true;
            }
            case CommandKind::Button:
                if (!atLeast(1, "button NAME")) return false;
                cmd_.name = rest(1);
                return true;
            case CommandKind::Click:
                if (!atLeast(1, "click PATH [through]")) return false;
                if (words_.size() > 3) return fail("too many arguments (click PATH [through])");
                if (words_.size() == 3) {
                    if (words_[2].text != "through") return fail("unknown click form " + words_[2].text + " (click PATH [through])");
                    cmd_.throughCover = true;
                }
                return path(1);
            case CommandKind::Get:
                if (!exactly(1, "get PATH")) return false;
                return path(1);
            case CommandKind::Goto:
            case CommandKind::Aim:
                if (!exactly(1, cmd_.kind == CommandKind::Goto ? "goto PATH" : "aim PATH")) return false;
                return path(1);
            case CommandKind::Drag: {
                // drag PATH X Y, or drag PATH onto TARGET [DX DY] (to the target's centre, moved by DX DY)
                cmd_.onto = words_.size() > 2 && words_[2].text == "onto";
                const char* usage = cmd_.onto ? "drag PATH onto TARGET [DX DY]" : "drag PATH X Y";
                if (cmd_.onto) {
                    // The `onto` form takes its offset as a pair or not at all: 4 words without
                    // it, 6 with it. Five words means DY was left out, which is why that count is
                    // reported as a missing argument.
                    if (words_.size() != 4 && words_.size() != 6) {
                        if (words_.size() < 4 || words_.size() == 5) return fail(std::string("missing argument (") + usage + ")");
                        return fail(std::string("too many arguments (") + usage + ")");
                    }
                    if (!parsePath(words_[3].text, cmd_.toPath, error_)) return false;
                } else if (!exactly(3, usage)) {
                    return false;
                }
                // Coordinates begin after the target in the `onto` form and right after the path
                // otherwise. In `drag A onto B 10 -5` words 4 and 5 become x and y; in `drag A 10
                // -5` words 2 and 3 do. Without an offset the loop does not run and both stay 0.
                const std::size_t first = cmd_.onto ? 4u : 2u;
                for (std::size_t i = first; i < words_.size(); ++i) {
                    double& v = i == first ? cmd_.x : cmd_.y;
                    if (!parseNumber(words_[i].text, v) || std::fabs(v) > kMaxCanvas)
                        return fail("bad number " + words_[i].text + " (" + usage + ", in canvas units)");
                }
                return path(1);
            }
            case CommandKind::Type:
            case CommandKind::Set:
                if (!atLeast(2, cmd_.kind == CommandKind::Type ? "type PATH TEXT" : "set PATH VALUE")) return false;
                // Takes the raw rest of the line, so `set A.b two  words # note` stores `two
                // words` with both inner spaces.
                cmd_.value = rest(2);
                return path(1);
            case CommandKind::Expect: {
                if (!atLeast(3, "expect PATH OP VALUE")) return false;
                if (!compareOp(words_[2].text, cmd_.op)) return fail("unknown expect operator " + words_[2].text);
                cmd_.value = rest(3);
                // The four ordering operators need a number on the right, and testing it now
                // reports the mistake before the script starts. Equality and contains accept any
                // text.
                const bool ordered = cmd_.op != CompareOp::Eq && cmd_.op != CompareOp::Ne && cmd_.op != CompareOp::Contains;
                double d;
                if (ordered && !parseNumber(cmd_.value, d))
                    return fail(std::string(opText(cmd_.op)) + " compares numbers, not " + cmd_.value);
                return path(1);
            }
            case CommandKind::Call:
                if (!atLeast(1, "call PATH ARGS")) return false;
                // Keeps two views of the arguments. For `call A.say 3 good day` the words are `3`,
                // `good`, `day` and the rests are `3 good day`, `good day`, `day`, so a final text
                // argument can take the entry at its own index and keep its spaces. Both lists
                // have the same length.
                for (std::size_t i = 2; i < words_.size(); ++i) {
                    cmd_.words.push_back(words_[i].text);
                    cmd_.rests.push_back(rest(i));
                }
                return path(1);
            case CommandKind::Screenshot:
                if (!exactly(1, "screenshot FILE")) return false;
                cmd_.value = words_[1].text;
                return true;
            case CommandKind::Bench:
                if (!exactly(1, "bench FRAMES")) return false;
                if (!parseWhole(words_[1].text, cmd_.frames) || cmd_.frames < 1 || cmd_.frames > kMaxBench)
                    return fail("bad number " + words_[1].text + " (bench FRAMES: a whole number of frames from 1 to " +
                                std::to_string(kMaxBench) + ")");
                return true;
            case CommandKind::Quit:
                return exactly(0, "quit");
            case CommandKind::Save:
                return exactly(0, "save");
            case CommandKind::Load:
                return exactly(0, "load");
        }
        return true;
    }

private:
    bool fail(const std::string& why) {
        error_ = why;
        return false;
    }
    // Counts arguments without the command word. Callers depend on this running before they index
    // into the words.
    bool exactly(std::size_t n, const char* usage) {
        if (words_.size() - 1 < n) return fail(std::string("missing argument (") + usage + ")");
        if (words_.size() - 1 > n) return fail(std::string("too many arguments (") + usage + ")");
        return true;
    }
    bool atLeast(std::size_t n, const char* usage) {
        if (words_.size() - 1 < n) return fail(std::string("missing argument (") + usage + ")");
        return true;
    }
    // The line from word `from` to the comment, surrounding quotes removed.
    std::string rest(std::size_t from) const { return unquote(line_.substr(words_[from].start, end_ - words_[from].start)); }
    // Words [from, to) as written, for names with spaces ("Mouse X").
    std::string between(std::size_t from, std::size_t to) const {
        // Cuts up to the start of the word after the range, or to the comment when there is none;
        // the blanks left before that point are trimmed by unquote().
        const std::size_t stop = to < words_.size() ? words_[to].start : end_;
        return unquote(line_.substr(words_[from].start, stop - words_[from].start));
    }
    bool path(std::size_t i) { return parsePath(words_[i].text, cmd_.path, error_); }

public:
    bool blank() const { return blank_; }
    const std::vector<std::string>& flags() const { return flags_; }

private:
    bool blank_ = false;
    std::vector<std::string> flags_;

    const std::string& line_;
    Command& cmd_;
    std::string& error_;
    std::vector<Word> words_;
    std::size_t end_ = 0;
};

}  // namespace

std::string errorLine(const std::string& file, int line, const std::string& message) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

// Accepts a finite decimal that fills the text apart from outer blanks. `out` may have been
// written even when this returns false, so callers must go by the result.
bool parseNumber(const std::string& text, double& out) {
    const std::string t = trim(text);
    if (t.empty()) return false;
    // Plain decimal only: strtod would also take hex, "inf" and "nan".
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    // strtod reports a range error through errno but does not clear an old one, so it is reset
    // first. The end test then refuses leftovers the character filter lets through, such as `1-2`
    // or `1e`.
    errno = 0;
    out = std::strtod(t.c_str(), &end);
    return end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

// Stricter than parseNumber(): from_chars takes a leading minus but no plus, and the end test
// refuses `1.5` and `1e3`. A number too large for 64 bits also fails.
bool parseWhole(const std::string& text, std::int64_t& out) {
    const std::string t = trim(text);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && ec == std::errc() && p == t.data() + t.size();
}

const char* opText(CompareOp op) {
    switch (op) {
        case CompareOp::Eq: return "==";
        case CompareOp::Ne: return "!=";
        case CompareOp::Lt: return "<";
        case CompareOp::Le: return "<=";
        case CompareOp::Gt: return ">";
        case CompareOp::Ge: return ">=";
        case CompareOp::Contains: return "~";
    }
    return "?";
}

// Clears `out` first. On failure it still holds the commands and flags read before the bad line,
// so it is usable only when this returns true.
bool parseScript(const std::string& text, const std::string& file, Script& out, ScriptError& error) {
    out = Script{};
    out.file = file;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // byte-order mark
        // getline leaves the carriage return of a CRLF ending in place, and splitWords() does not
        // treat it as a blank, so it would stick to the last word and turn `quit` into an unknown
        // command.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Command cmd;
        cmd.line = number;
        std::string why;
        LineParser p(line, cmd, why);
        if (!p.run()) {
            error = ScriptError{number, why};
            return false;
        }
        if (p.blank()) continue;
        if (!p.flags().empty()) {
            // A `flags` line adds no command, so several of them may follow one another, and their
            // words are joined in order. The first real command closes that section.
            if (!out.commands.empty()) {
                error = ScriptError{number, "flags goes before every other command"};
                return false;
            }
            out.flags.insert(out.flags.end(), p.flags().begin(), p.flags().end());
            continue;
        }
        out.commands.push_back(std::move(cmd));
    }
    return true;
}

bool loadScript(const std::string& file, Script& out, ScriptError& error) {
    std::error_code ec;
    // Asked first because some systems let a folder be opened as a file and fail only on reading.
    // The error-code form does not throw; a missing file gives false here and is reported by the
    // open below.
    if (std::filesystem::is_directory(file, ec)) {
        error = ScriptError{0, "cannot read the script: it is a folder"};
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = ScriptError{0, std::string("cannot read the script: ") + std::strerror(errno)};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: copying an empty file sets the fail bit on the output
    // side, yet an empty file is a valid script with no commands.
    if (in.bad()) {
        error = ScriptError{0, "cannot read the script"};
        return false;
    }
    return parseScript(text.str(), file, out, error);
}

}  // namespace eng::script
