/*
 * Two repeating timers wear the shop down, one dropping trash and one taking freshness, while a
 * single delayed FirstSpawn lays out pieces for the cleanliness already missing. Pieces are
 * created as children of this object, which is how jumlahSampah counts them and RobotClener finds
 * them, so they must stay under it. This class reads the gauges from gameVariable but leaves
 * changing them to sampahDanBau.
 */
#include "game/shop/SampahSpawner.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/shop/Sampah.h"

namespace lapak {

SampahSpawner* SampahSpawner::instance = nullptr;

void SampahSpawner::onCreate() { eng::claimSingle(instance, this); }
void SampahSpawner::onDestroy() { eng::releaseSingle(instance, this); }

void SampahSpawner::onStart() {
    invoke("FirstSpawn", kFirstSpawnSeconds, [this] { FirstSpawn(); });
    schedule();
}

void SampahSpawner::schedule() {
    if (!gameVariable) return;
    // The record's ranges keep both periods at a second or more; a script may set anything.
    const float sampah = std::max(gameVariable->timeSpawnSampah, 1.0f);
    const float bau = std::max(gameVariable->timeSpawnBau, 1.0f);
    invokeRepeating("SpawnSampah", kRepeatStartSeconds, sampah, [this] { SpawnSampah(); });
    invokeRepeating("SpawnBau", kRepeatStartSeconds, bau, [this] { SpawnBau(); });
}

void SampahSpawner::UpdateSkill() {
    // The periods are handed over when schedule runs, so new times take hold only by cancelling
    // and starting again. The names must match those used in schedule, and both timers begin anew
    // with the kRepeatStartSeconds wait.
    cancelInvoke("SpawnSampah");
    cancelInvoke("SpawnBau");
    schedule();
}

int SampahSpawner::jumlahSampah() const {
    int n = 0;
    // A piece already hit still exists until its routine ends, so it is left out by its first
    // flag.
    for (eng::SceneObject* child : object().children())
        if (const Sampah* s = child->get<Sampah>(); s && !child->destroyPending() && !s->first) ++n;
    return n;
}

bool SampahSpawner::PlaceSampah() {
    const int size = gameVariable ? gameVariable->luasToko : 0;
    // All four lists are indexed by shop size, so size 3 needs at least four entries in each. A
    // negative size is turned down before the cast would make it a huge index.
    const auto fits = [size](const std::vector<float>& list) { return size >= 0 && static_cast<std::size_t>(size) < list.size(); };
    std::string problem;
    if (listSampah.empty()) problem = "no trash templates";
    else if (!fits(listPosisiX1) || !fits(listPosisix2) || !fits(listPosisiZ1) || !fits(listPosisiZ2))
        problem = "no trash rectangle for shop size " + std::to_string(size);
    if (!problem.empty()) {
        if (!warned_) eng::devlog().warn("SampahSpawner: " + problem + "; no trash is placed");
        warned_ = true;
        return false;
    }
    auto& rnd = scene().random();
    const eng::TemplateRef& t = listSampah[static_cast<std::size_t>(rnd.range(0, static_cast<int>(listSampah.size())))];
    eng::SceneObject* piece = scene().instantiate(t, &object());
    if (!piece) return false;  // the scene has told the log
    const auto i = static_cast<std::size_t>(size);
    // The height comes from the template; only x and z are drawn anew. Sorting the two corners
    // lets them be entered either way round: 4 and -2 still give the span from -2 to 4.
    glm::vec3 p = piece->transform.position();
    p.x = rnd.range(std::min(listPosisiX1[i], listPosisix2[i]), std::max(listPosisiX1[i], listPosisix2[i]));
    p.z = rnd.range(std::min(listPosisiZ1[i], listPosisiZ2[i]), std::max(listPosisiZ1[i], listPosisiZ2[i]));
    piece->transform.setPosition(p);
    // Lying any which way, so a floor of the same few looks does not read as a pattern.
    piece->transform.localRotation = glm::angleAxis(glm::radians(rnd.range(0.0f, 360.0f)), glm::vec3(0, 1, 0));
    return true;
}

void SampahSpawner::FirstSpawn() {
    if (!gameVariable) return;
    // Part of a point counts as a whole piece: a maximum of 100 and a progress of 97.5 owe 3. If
    // the cap allows that and one piece already lies there, 2 are placed; a negative count places
    // none.
    const int owed = static_cast<int>(std::ceil(gameVariable->maxSampah - gameVariable->progressSampah));
    // Pieces the save brought back already lie where they were.
    const int count = std::min(owed, kMaxPieces) - jumlahSampah();
    for (int i = 0; i < count; ++i)
        if (!PlaceSampah()) break;
}

void SampahSpawner::SpawnSampah() {
    if (!gameVariable) return;
    // Half the ticks do nothing, so a period of 10 seconds brings a piece about every 20 on
    // average.
    if (scene().random().range(0, 2) == 0) return;
    // At zero there is no point left to lose, so a further piece would have none to stand for.
    if (gameVariable->progressSampah <= 0.0f) return;
    // A piece that could not be placed takes no point: every point lost lies on the floor.
    if (!PlaceSampah()) return;
    if (sampahDanBau) sampahDanBau->UpdateSampah(1, false);
}

void SampahSpawner::SpawnBau() {
    // There is no coin toss here, unlike the trash: each tick takes a point while any freshness is
    // left.
    if (gameVariable && gameVariable->progressBau > 0.0f && sampahDanBau) sampahDanBau->UpdateBau(1, false);
}

void SampahSpawner::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.wired("sampahDanBau", sampahDanBau);
    f.value("listSampah", listSampah);
    f.value("listPosisiX1", listPosisiX1).range(-1000, 1000);
    f.value("listPosisix2", listPosisix2).range(-1000, 1000);
    f.value("listPosisiZ1", listPosisiZ1).range(-1000, 1000);
    f.value("listPosisiZ2", listPosisiZ2).range(-1000, 1000);
    f.op("FirstSpawn", this, &SampahSpawner::FirstSpawn);
    f.op("SpawnSampah", this, &SampahSpawner::SpawnSampah);
    f.op("SpawnBau", this, &SampahSpawner::SpawnBau);
    f.op("UpdateSkill", this, &SampahSpawner::UpdateSkill);
    f.op("jumlahSampah", this, &SampahSpawner::jumlahSampah);
}

}  // namespace lapak
