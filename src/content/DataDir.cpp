/*
 * Settles which folder the designer data is read from. A folder stored by setDataDir wins outright
 * and is not checked again; otherwise dataDir runs chooseDataDir on the environment and the
 * executable's folder. chooseDataDir itself stores nothing, so its caller must pass the result on.
 */
#include "content/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/BasePath.h"

namespace lapak {

namespace {

namespace fs = std::filesystem;

// The error_code overload reports a missing or unreadable path as false instead of throwing.
bool isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Empty means that no folder has been set.
std::string& chosen() {
    static std::string dir;
    return dir;
}

}  // namespace

std::string dataDirFromEnvironment() {
    const char* env = std::getenv("LAPAK_DATA_DIR");
    return env ? env : "";
}

std::vector<std::string> dataDirsBeside(const std::string& exeDir) {
    if (exeDir.empty()) return {};
    const fs::path exe(exeDir);
    // Normalising folds the ".." as text: from /usr/bin the second entry is /usr/share/lapak/data.
    return {(exe / "data").lexically_normal().string(), (exe / ".." / "share" / "lapak" / "data").lexically_normal().string()};
}

DataDirChoice chooseDataDir(const std::string& flag, const std::string& env, const std::string& exeDir) {
    DataDirChoice c;
    if (!flag.empty()) {
        if (isFolder(flag)) c.dir = flag;
        else c.error = "no data folder at " + flag + " (--data-dir)";
        return c;
    }
    if (!env.empty()) {
        if (isFolder(env)) c.dir = env;
        else c.error = "no data folder at " + env + " ($LAPAK_DATA_DIR)";
        return c;
    }
    const std::vector<std::string> beside = dataDirsBeside(exeDir);
    for (const std::string& dir : beside)
        if (isFolder(dir)) {
            c.dir = dir;
            return c;
        }
    // The list has either no entries or exactly two, so both indexes below exist.
    if (beside.empty())
        c.error = "no data folder: the executable's own folder is unknown; give one with --data-dir DIR";
    else
        c.error = "no data folder: neither " + beside[0] + " nor " + beside[1] + " exists; give one with --data-dir DIR";
    return c;
}

void setDataDir(std::string dir) { chosen() = std::move(dir); }

std::string dataDir() {
    if (!chosen().empty()) return chosen();
    const std::string exeDir = eng::executableDir();
    const DataDirChoice c = chooseDataDir("", dataDirFromEnvironment(), exeDir);
    if (!c.dir.empty()) return c.dir;
    // Nothing there: the loaders then name the missing files in the developer log.
    const std::string env = dataDirFromEnvironment();
    // A variable that names no folder is still returned here, so the choice's error text is
    // dropped.
    return env.empty() ? exeDir + "/data" : env;
}

}  // namespace lapak
