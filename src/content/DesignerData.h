// How the new game's GameVariable values are read from the designer data.
#pragma once

#include <string>

namespace lapak {

class GameVariable;

// Applies the "groups" of data/gamevariable.json to the record. A missing or bad file (or a bad
// group) is a developer-log line and the built-in defaults stay; returns the fields applied.
int loadGameVariableData(GameVariable& record, const std::string& path);

}  // namespace lapak
