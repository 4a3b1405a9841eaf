// The kill trial: the game saving every frame is killed at random moments; each time the next
// start finds a save that passes its checksum and is at most one save old.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "engine/save/SaveFile.h"
#include "engine/save/SaveKit.h"
#include "game/core/TownFixture.h"
#include "game/save/SaveSistem.h"

namespace lapak::test {
namespace {

namespace fs = std::filesystem;

// The serial in the current save; -1 when it does not pass its checksum.
long long savedSerial(const std::string& dir) {
    std::ifstream in(dir + "/lapak.sav", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string payload;
    if (eng::save::decode(bytes, payload) != eng::save::Decoded::Ok) return -1;
    return eng::save::Json::parse(payload)["meta"]["serial"].get<long long>();
}

// The child: the town from the save folder, saving every frame, telling the parent each serial
// it has written. It never returns; the parent kills it.
[[noreturn]] void saveEveryFrame(const std::string& dir, int out) {
    SceneOptions o;
    o.saveDir = dir;
    Town t(false, o);
    SaveSistem& save = *t.s.findObjectOfType<SaveSistem>(true);
    t.s.step();
    t.gv->waktuSave = 0.0f;
    save.currentTime = 0.0f;
    for (;;) {
        t.s.step();
        const long long serial = save.serial();
        if (write(out, &serial, sizeof serial) != sizeof serial) _exit(3);
    }
}

TEST(KillTrial, EveryKillLeavesASaveThatLoadsAndIsAtMostOneSaveOld) {
    const std::string dir = (fs::temp_directory_path() / ("lapak_killtrial_" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 rng(1224);
    long long last = 0;
    for (int round = 0; round < 50; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            saveEveryFrame(dir, fds[1]);
        }
        close(fds[1]);
        // Wait for its first save, then kill it somewhere in the saves that follow.
        long long told = -1, serial = 0;
        ASSERT_EQ(read(fds[0], &serial, sizeof serial), static_cast<ssize_t>(sizeof serial)) << "round " << round;
        told = serial;
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (read(fds[0], &serial, sizeof serial) == static_cast<ssize_t>(sizeof serial)) told = serial;
        close(fds[0]);

        // The last save it told of, or the one it was finishing when it died.
        const long long found = savedSerial(dir);
        ASSERT_GE(found, told) << "round " << round;
        ASSERT_LE(found, told + 1) << "round " << round;
        ASSERT_GT(found, last) << "round " << round;  // each run went on from the one before
        last = found;
        ASSERT_FALSE(fs::exists(dir + "/lapak.sav.rusak-1")) << "round " << round;
    }
    // The next start loads the current save itself, not the backup.
    SceneOptions o;
    o.saveDir = dir;
    Town t(false, o);
    EXPECT_EQ(t.s.findObjectOfType<SaveSistem>(true)->loadOutcome(), eng::save::LoadOutcome::Loaded);
    EXPECT_EQ(t.s.findObjectOfType<SaveSistem>(true)->serial(), last);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lapak::test
