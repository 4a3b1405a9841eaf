/*
 * Turns the designer's JSON into a TownLayout, refusing the whole file when a value cannot be
 * used. The layout is stacked in three layers: codeDefaults, then the JSON text built into the
 * program, then the file on disk, with applyLayout writing the last two. The reading helpers
 * signal an unusable value by throwing, and the two public functions catch that and write a log
 * line. Keys left out keep the value from the layer below. Because applyLayout changes its target
 * step by step, loadTownLayout works on a copy that it drops on failure.
 */
#include "content/TownLayout.h"

#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "game/items/SelectRarity.h"

namespace lapak {

// data/town.json as it was at configure time (generated TownDefaults.cpp).
extern const char* const kBuiltInTownJson;

namespace {

// The town's ground: every point of the file lies within this far of the shop.
constexpr double kWorldReach = 1000.0;
// The most points one list of the file may give (people's walks, entry points).
constexpr std::size_t kMaxPoints = 256;
// Upper limit for hargaMulai; a larger number is clamped to it.
constexpr double kMaxPrice = 10000000.0;
// Upper limit for each single entry of chanceRarity, not for their sum.
constexpr double kMaxWeight = 1000.0;
// A game day from one real minute to a real day.
constexpr double kMinSecondsPerDay = 60.0;
constexpr double kMaxSecondsPerDay = 86400.0;

// A number from the file: clamped into [min, max] with a developer-log line, a fraction for a
// whole number rounded with one; a value that is no number or does not fit keeps the built-in town.
double numberFrom(const nlohmann::json& j, double min, double max, bool whole, const std::string& what,
                  const std::string& file) {
    double v = 0;
    // False means no usable number. The throw travels up through applyLayout, so one such value
    // gives up the whole file, while a number merely out of range is clamped and reading goes on.
    if (!eng::dataNumber(j, min, max, whole, v, "designer data " + file + " " + what))
        throw std::runtime_error(what + " is not a " + (whole ? "whole number" : "number") + " that fits");
    return v;
}

glm::vec3 vec3From(const nlohmann::json& j, const std::string& what, const std::string& file) {
    // Exactly three entries are needed; each is then clamped by itself, so [1200, 0, 3] becomes
    // (1000, 0, 3).
    if (!j.is_array() || j.size() != 3) throw std::runtime_error(what + " is not a list of three numbers");
    glm::vec3 v;
    for (int i = 0; i < 3; ++i)
        v[i] = static_cast<float>(numberFrom(j[static_cast<std::size_t>(i)], -kWorldReach, kWorldReach, false, what, file));
    return v;
}

// A list in the file replaces the fallback as a whole, with no merging. A missing key keeps the
// fallback, but a key with an empty list is an error. Points are counted from 1 in the messages.
std::vector<glm::vec3> pointsFrom(const nlohmann::json& doc, const char* key, std::vector<glm::vec3> fallback,
                                  const std::string& file) {
    const auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    if (!it->is_array() || it->empty()) throw std::runtime_error(std::string("\"") + key + "\" is not a list of points");
    if (it->size() > kMaxPoints)
        throw std::runtime_error(std::string("\"") + key + "\" has more than " + std::to_string(kMaxPoints) + " points");
    std::vector<glm::vec3> out;
    for (std::size_t i = 0; i < it->size(); ++i) out.push_back(vec3From((*it)[i], std::string(key) + " " + std::to_string(i + 1), file));
    return out;
}

// T decides how the number is read: for an int it must be whole or gets rounded, for a float the
// fraction stays. The fallback is returned as it is, without a range check.
template <class T>
T numberOr(const nlohmann::json& obj, const char* key, T fallback, double min, double max, const std::string& where,
           const std::string& file) {
    const auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    return static_cast<T>(numberFrom(*it, min, max, std::is_integral_v<T>, where + " \"" + key + "\"", file));
}

// The parameter w arrives as a copy of the entry at the same place in the list below, and missing
// keys keep its values. The match is by place, not by level, so a file that reorders the
// warehouses should give each one's keys in full.
WarehouseLayout warehouseFrom(const nlohmann::json& j, std::size_t index, const std::string& file, WarehouseLayout w) {
    const std::string where = "warehouse " + std::to_string(index + 1);
    if (!j.is_object()) throw std::runtime_error(where + " is not an object");
    eng::warnUnknownKeys(j,
                         {"level", "position", "jamBuka", "jamTutup", "hargaMulai", "chanceJumlahItem", "chanceRarity",
                          "tutorRusak", "itemTutor"},
                         "designer data " + file + " " + where);
    // The level names the warehouse: one outside 1 to 5 is refused, not moved onto another's.
    w.level = numberOr(j, "level", w.level, -kWorldReach, kWorldReach, where, file);
    if (w.level < 1 || w.level > 5) throw std::runtime_error(where + " level " + std::to_string(w.level) + " is not 1 to 5");
    if (const auto p = j.find("position"); p != j.end()) w.position = vec3From(*p, where + " position", file);
    // Opening may be 0 to 23 and closing 1 to 24, so a warehouse can stay open to the end of the
    // day.
    w.jamBuka = numberOr(j, "jamBuka", w.jamBuka, 0, 23, where, file);
    w.jamTutup = numberOr(j, "jamTutup", w.jamTutup, 1, 24, where, file);
    w.hargaMulai = numberOr(j, "hargaMulai", w.hargaMulai, 0.0, kMaxPrice, where, file);
    // The lowest and highest number of items; their order is checked at the end, once both are
    // read.
    if (const auto c = j.find("chanceJumlahItem"); c != j.end()) {
        if (!c->is_array() || c->size() != 2) throw std::runtime_error(where + " \"chanceJumlahItem\" is not two whole numbers");
        for (std::size_t i = 0; i < 2; ++i)
            w.chanceJumlahItem[i] =
                static_cast<int>(numberFrom((*c)[i], 0, kMaxLotItems, true, where + " \"chanceJumlahItem\" " + std::to_string(i + 1), file));
    }
    if (const auto c = j.find("chanceRarity"); c != j.end()) {
        if (!c->is_array() || c->size() != 5) throw std::runtime_error(where + " \"chanceRarity\" is not five numbers");
        for (std::size_t i = 0; i < 5; ++i)
            w.chanceRarity[i] =
                static_cast<float>(numberFrom((*c)[i], 0.0, kMaxWeight, false, where + " \"chanceRarity\" " + std::to_string(i + 1), file));
    }
    // Strictly a JSON boolean: 1 or "true" in quotes is refused.
    if (const auto t = j.find("tutorRusak"); t != j.end()) {
        if (!t->is_boolean()) throw std::runtime_error(where + " \"tutorRusak\" is not true or false");
        w.tutorRusak = t->get<bool>();
    }
    if (const auto t = j.find("itemTutor"); t != j.end()) {
        if (!t->is_string()) throw std::runtime_error(where + " \"itemTutor\" is not an item name");
        w.itemTutor = t->get<std::string>();
    }
    // Tested on the merged values, so a file that gives only jamBuka 14 over a kept jamTutup of 12
    // is refused. Hours past midnight, such as 22 to 4, are refused too.
    if (w.jamBuka >= w.jamTutup)
        throw std::runtime_error(where + " opens at " + std::to_string(w.jamBuka) + " and closes at " + std::to_string(w.jamTutup));
    // Equal ends are allowed: [4, 4] means exactly four.
    if (w.chanceJumlahItem[1] < w.chanceJumlahItem[0]) throw std::runtime_error(where + " \"chanceJumlahItem\" is not a range");
    return w;
}

// The values of the town that data/town.json does not give: the passers-by's walk and where
// trash lands. The rest of the built-in town is the shipped file itself, built in.
TownLayout codeDefaults() {
    TownLayout t;
    // The five entries must exist beforehand, since applyLayout assigns them by index and never
    // grows the list.
    t.warehouses.resize(5);
    for (int i = 0; i < 5; ++i) t.warehouses[static_cast<std::size_t>(i)].level = i + 1;
    for (float x : {-30.0f, -15.0f, 0.0f, 15.0f, 30.0f, 50.0f, 75.0f, 100.0f}) {
        // Each x gives two points, so the walk zigzags between z 3 and z 13: (-30, 3), (-25, 13),
        // (-15, 3) and so on, 16 points in all.
        t.wayPoints.push_back({x, 0.0f, 3.0f});
        t.wayPoints.push_back({x + 5.0f, 0.0f, 13.0f});
    }
    // The shop floor grows room by room as the inner walls come down.
    t.trashAreas = {{-9.5f, -4.5f, -6.5f, -0.5f},
                    {-9.5f, 3.5f, -6.5f, -0.5f},
                    {-9.5f, 9.5f, -6.5f, -0.5f},
                    {-9.5f, 9.5f, -11.5f, -0.5f}};
    return t;
}

// The file's values over `t`; throws on any value that cannot be used.
void applyLayout(const nlohmann::json& doc, const std::string& path, TownLayout& t) {
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    // The trash areas have no key here, so they stay as codeDefaults sets them; a "trashAreas"
    // entry counts as unknown.
    eng::warnUnknownKeys(doc, {"warehouses", "spawnPoints", "entryPoints", "wayPoints", "clock", "navmesh"},
                         "designer data " + path);
    if (const auto ws = doc.find("warehouses"); ws != doc.end()) {
        if (!ws->is_array() || ws->size() != 5) throw std::runtime_error("\"warehouses\" is not a list of five");
        for (std::size_t i = 0; i < 5; ++i) t.warehouses[i] = warehouseFrom((*ws)[i], i, path, t.warehouses[i]);
        // Five entries with each level found once leaves no gap and no double. Levels 1, 2, 2, 4,
        // 5 stop at level 2 with a count of 2.
        for (int level = 1; level <= 5; ++level) {
            int count = 0;
            for (const auto& w : t.warehouses) count += w.level == level ? 1 : 0;
            if (count != 1) throw std::runtime_error("the warehouses do not have the levels 1 to 5 once each");
        }
    }
    // The two current points serve as the fallback, so a missing key passes the size check below.
    const auto spawns = pointsFrom(doc, "spawnPoints", {t.spawnPoints[0], t.spawnPoints[1]}, path);
    if (spawns.size() != 2) throw std::runtime_error("\"spawnPoints\" is not two points");
    t.spawnPoints = {spawns[0], spawns[1]};
    t.entryPoints = pointsFrom(doc, "entryPoints", t.entryPoints, path);
    t.wayPoints = pointsFrom(doc, "wayPoints", t.wayPoints, path);
    if (const auto c = doc.find("clock"); c != doc.end()) {
        if (!c->is_object()) throw std::runtime_error("\"clock\" is not an object");
        eng::warnUnknownKeys(*c, {"secondsPerDay"}, "designer data " + path + " clock");
        if (const auto v = c->find("secondsPerDay"); v != c->end())
            t.secondsPerDay =
                static_cast<float>(numberFrom(*v, kMinSecondsPerDay, kMaxSecondsPerDay, false, "clock secondsPerDay", path));
    }
    if (const auto n = doc.find("navmesh"); n != doc.end()) {
        if (!n->is_object()) throw std::runtime_error("\"navmesh\" is not an object");
        eng::warnUnknownKeys(*n, {"cellSize", "cellHeight"}, "designer data " + path + " navmesh");
        // Cells of 0.1 instead of 0.3 put nine times as many over the same ground, so a low value
        // makes the build much slower.
        if (const auto v = n->find("cellSize"); v != n->end())
            t.navCellSize = static_cast<float>(numberFrom(*v, 0.1, 1.0, false, "navmesh cellSize", path));
        if (const auto v = n->find("cellHeight"); v != n->end())
            t.navCellHeight = static_cast<float>(numberFrom(*v, 0.05, 0.5, false, "navmesh cellHeight", path));
    }
}

}  // namespace

TownLayout builtInTownLayout() {
    // Parsed on the first call only; callers get their own copy, which loadTownLayout then writes
    // over.
    static const TownLayout built = [] {
        TownLayout t = codeDefaults();
        // Caught inside the initialiser, so the static counts as made; an exception leaving it
        // would make each later call parse again.
        try {
            applyLayout(nlohmann::json::parse(kBuiltInTownJson), "built-in town.json", t);
        } catch (const std::exception& e) {
            // Only a broken build gets here; the shipped file's test catches it first.
            eng::devlog().error(std::string("built-in town.json: ") + e.what());
        }
        return t;
    }();
    return built;
}

TownLayout loadTownLayout(const std::string& path) {
    nlohmann::json doc;
    std::string error;
    if (!eng::readJsonFile(path, doc, error)) {
        eng::devlog().warn("designer data " + path + ": " + error + "; the town keeps its built-in layout");
        return builtInTownLayout();
    }
    try {
        // Starts from the built-in values, so the file may give just the keys it changes. After a
        // throw this copy is gone and the function ends at the last return.
        TownLayout t = builtInTownLayout();
        applyLayout(doc, path, t);
        return t;
    } catch (const std::exception& e) {
        eng::devlog().warn("designer data " + path + ": " + e.what() + "; the town keeps its built-in layout");
    } catch (...) {
        // For anything thrown that does not derive from std::exception.
        eng::devlog().warn("designer data " + path + ": unreadable values; the town keeps its built-in layout");
    }
    return builtInTownLayout();
}

}  // namespace lapak
