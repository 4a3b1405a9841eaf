// Designer values of the town in data/town.json: where the warehouses stand and their auction
// settings, the people's spawn and entry points, the trash areas of each shop size. A missing
// or bad file is a developer-log line and the built-in copy of the shipped file stays.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace lapak {

struct WarehouseLayout {
    int level = 1;
    glm::vec3 position{0.0f};  // centre of the front, on the ground
    int jamBuka = 8;
    int jamTutup = 12;
    float hargaMulai = 100.0f;
    std::array<int, 2> chanceJumlahItem{3, 6};
    std::array<float, 5> chanceRarity{70, 20, 7, 2.5f, 0.5f};
    bool tutorRusak = false;  // also brings the repair tutorial's broken item until that step is done
    std::string itemTutor;    // that item's catalogue name
};

// Floor rectangle in which trash lands for one shop size (world coordinates).
struct TrashArea {
    float x1 = 0, x2 = 0, z1 = 0, z2 = 0;
};

struct TownLayout {
    std::vector<WarehouseLayout> warehouses;  // five, levels 1 to 5
    std::array<glm::vec3, 2> spawnPoints{};   // where buyers, thieves and passers-by appear
    std::vector<glm::vec3> entryPoints;       // where buyers and thieves first head for
    std::vector<glm::vec3> wayPoints;         // the passers-by's walk
    std::vector<TrashArea> trashAreas;        // by shop size level
    // Real seconds of one game day: 720 make a game hour 30 s, long enough to finish an
    // auction and a sale within a warehouse's opening hours.
    float secondsPerDay = 720.0f;
    // The people's navmesh: cells of 0.3 m keep the build quick (every test builds the town)
    // and still pass the shop door.
    float navCellSize = 0.3f;
    float navCellHeight = 0.15f;
};

// The layout the game ships with: data/town.json as built into the program (over the few
// values the file does not give), so a missing or bad file plays the same town.
TownLayout builtInTownLayout();
// The built-in layout with the file's values. A number outside its range is clamped and an
// unknown key ignored, each with a developer-log line; any value that cannot be used keeps the
// whole built-in layout (a half-read town is worse than the default one).
TownLayout loadTownLayout(const std::string& path);

}  // namespace lapak
