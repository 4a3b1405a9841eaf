// Designer data in data/: where it lives and how the new game's GameVariable values are read.
#pragma once

#include <string>

namespace lapak {

class GameVariable;

// The data folder: $LAPAK_DATA_DIR when set, otherwise data/ of the source tree.
std::string dataDir();

// Applies the "groups" of data/gamevariable.json to the record. A missing or bad file (or a bad
// group) is a developer-log line and the built-in defaults stay; returns the fields applied.
int loadGameVariableData(GameVariable& record, const std::string& path);

}  // namespace lapak
