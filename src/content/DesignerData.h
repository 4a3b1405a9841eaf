// How the new game's GameVariable values are read from the designer data.
#pragma once

#include <string>

namespace lapak {

class GameVariable;
class DialogPembeliHandler;

// Applies the "groups" of data/gamevariable.json to the record. A missing or bad file (or a bad
// group) is a developer-log line and the built-in defaults stay; returns the fields applied.
int loadGameVariableData(GameVariable& record, const std::string& path);

// The buyers' four lists of chat lines and the price colour from data/chat.json. A missing or
// bad file, or a list that is missing or empty, keeps the built-in lines for it, each with a
// developer-log line.
void loadChatLines(DialogPembeliHandler& handler, const std::string& path);

}  // namespace lapak
