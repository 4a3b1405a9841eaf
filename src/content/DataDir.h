// Where the designer data (data/) is read from. Decided at start from the command line, the
// environment or the executable's own folder, never from where the game was built.
#pragma once

#include <string>
#include <vector>

namespace lapak {

struct DataDirChoice {
    std::string dir;    // the folder; empty when none was found
    std::string error;  // then one line that names what is missing
};

// In order: `flag` (--data-dir), `env` ($LAPAK_DATA_DIR), data/ beside the executable (the build
// tree), ../share/lapak/data above it (an install prefix). An empty string is "not given"; a
// given flag or variable that names no folder is an error, not a reason to look elsewhere.
DataDirChoice chooseDataDir(const std::string& flag, const std::string& env, const std::string& exeDir);

// $LAPAK_DATA_DIR, or empty.
std::string dataDirFromEnvironment();

// The folders searched beside an executable in `exeDir`, in order.
std::vector<std::string> dataDirsBeside(const std::string& exeDir);

// The program's choice: every scene built afterwards reads its data from `dir`.
void setDataDir(std::string dir);

// The folder set by setDataDir; before that (tests, benchmarks) the same rule from the running
// executable and $LAPAK_DATA_DIR, read anew on each call.
std::string dataDir();

}  // namespace lapak
