// Reads a driver script: one command a line, '#' starts a comment (at the start of a word and
// outside double quotes, so "<#2E7D32>" stays text). A malformed line is reported with its
// number before anything runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/script/ScriptPath.h"

namespace eng::script {

enum class CommandKind { Seed, Wait, Frames, Key, Axis, Button, Click, Type, Drag, Goto, Aim, Set, Get, Expect, Call, Screenshot, Bench, Save, Load, Quit };
enum class KeyAction { Press, Down, Up };
enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Contains };

struct Command {
    CommandKind kind = CommandKind::Quit;
    int line = 0;
    PathSpec path;             // click, type, drag, goto, aim, set, get, expect, call
    std::string name;          // key, axis and button names
    std::string value;         // type, set, expect: the rest of the line, quotes removed; screenshot: the file
    double number = 0.0;       // axis value
    double x = 0.0, y = 0.0;   // drag: where to, in canvas units (with `onto`: from the element's centre)
    bool onto = false;         // drag PATH onto TARGET [DX DY]: to another element's centre
    PathSpec toPath;           // drag onto: that element
    std::int64_t frames = 0;   // wait, frames and bench
    std::uint64_t seed = 0;
    KeyAction key = KeyAction::Press;
    bool throughCover = false; // click ... through: press the button even where something covers it
    CompareOp op = CompareOp::Eq;
    // call: each word, and the rest of the line from each word on (for a last text argument)
    std::vector<std::string> words;
    std::vector<std::string> rests;
};

struct Script {
    std::string file;  // as given, for messages
    // `flags --skip-intro ...` lines before the first command: program flags the script asks
    // for, as if given on the command line (the program says which it takes).
    std::vector<std::string> flags;
    std::vector<Command> commands;
};

struct ScriptError {
    int line = 0;  // 0: the file as a whole
    std::string message;
};

// "script.lapak:12: message" (or "script.lapak: message" for the file as a whole).
std::string errorLine(const std::string& file, int line, const std::string& message);

// Parses a script's text; false with the first malformed line.
bool parseScript(const std::string& text, const std::string& file, Script& out, ScriptError& error);
// Reads and parses a file; a missing or unreadable file is an error of line 0.
bool loadScript(const std::string& file, Script& out, ScriptError& error);

// Shared with the expect operators and operation arguments.
bool parseNumber(const std::string& text, double& out);
bool parseWhole(const std::string& text, std::int64_t& out);
const char* opText(CompareOp op);

}  // namespace eng::script
