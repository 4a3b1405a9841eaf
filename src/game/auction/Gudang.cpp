/*
 * Takes one warehouse through its auction: the entry checks refuse with a notice or mark it as
 * auctioned, schedule its lot and start the auction routine. The spawn methods record what they
 * place in three lists, so that a lost auction can remove the lot again, while a won one leaves it
 * for the player. MekanikLelang reports the outcome through MenangGudang or KalahGudang, and
 * ResetGudang makes the warehouse available once more. The box collider's trigger flag and the
 * object's layer change together and decide whether the shed blocks the way and can be interacted
 * with.
 */
#include "game/auction/Gudang.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "game/auction/KeteranganGudang.h"
#include "game/auction/MekanikLelang.h"
#include "game/items/ItemPrefab.h"
#include "game/items/Wadah.h"

namespace lapak {

namespace {

// The repair step of the tutorial: until it is done the tutorial warehouse brings its radio.
constexpr int kTutorialBenerin = 6;

// References can have gone empty, or their objects can already be due for removal, by the time a
// lot is cleared; both are skipped, and the list ends up empty either way.
void destroyAll(eng::Scene& scene, eng::RefList<eng::SceneObject>& list) {
    for (auto& ref : list.items)
        if (eng::SceneObject* o = ref.get(); o && !o->destroyPending()) scene.destroy(*o);
    list.clear();
}

}  // namespace

void Gudang::onStart() {
    boxCollider = object().get<eng::BoxCollider>();
}

void Gudang::notif(const std::string& pesan) {
    if (pemberitahuanSistem) pemberitahuanSistem->SendNotif(pesan);
}

// Can be called again while the card is up, since KeteranganGudang::Setup ignores calls until the
// card is hidden.
void Gudang::Hover() {
    if (keteranganGudang) keteranganGudang->Setup(levelGudang, jamBuka, jamTutup, hargaMulai);
}

// The checks run in a fixed order and stop at the first failure, so the player gets one notice at
// a time: level, already auctioned, cash, then hours.
void Gudang::InteraksiGudang() {
    GameVariable* gv = gameVariable.get();
    if (!gv) {
        eng::devlog().warn("Gudang '" + object().name + "': no GameVariable, the entry checks cannot run");
        return;
    }
    if (gv->levelPemain < levelGudang) {
        notif("level kamu kurang untuk mengikuti lelang gudang ini");
        return;
    }
    if (sudahDiLelang) {
        notif("gudang ini sudah di lelang, coba kembali lagi esok hari");
        return;
    }
    if (gv->uangPemain < hargaMulai) {
        notif("Uang kamu kurang untuk mengikuti lelang gudang ini");
        return;
    }
    // The closing hour is exclusive: with 8 and 12, a clock at 11.9 gets in and one at 12.0 is
    // refused.
    if (!(gv->jam >= static_cast<float>(jamBuka) && gv->jam < static_cast<float>(jamTutup))) {
        notif("kamu berada diluar jam lelang untuk gudang ini !");
        return;
    }
    // Set before anything starts, so a second interaction is turned away at the check above; only
    // ResetGudang clears it.
    sudahDiLelang = true;
    if (boxCollider) boxCollider->isTrigger = true;
    object().layer = eng::layers::kDefault;
    // The one-second delay equals the first wait in MulaiLelang, so the lot appears as the grill
    // opens. It is scheduled by name so that KalahGudang can cancel it.
    invoke("SpawnSemua", 1.0f, [this] { SpawnSemua(); });
    if (MekanikLelang* m = mekanikLelang.get()) {
        std::vector<eng::SceneObject*> npc;
        for (std::size_t i = 0; i < npcLelang.size(); ++i)
            if (npcLelang[i]) npc.push_back(npcLelang[i]);
        // The routine runs on the warehouse, not on MekanikLelang, so the mechanic's
        // stopAllRoutines does not end it. The list of rivals is moved in because the routine
        // outlives this call.
        startRoutine(m->MulaiLelang(this, tukangLelang, std::move(npc), posisiPlayer, hargaMulai));
    } else {
        eng::devlog().warn("Gudang '" + object().name + "': no MekanikLelang, the auction does not start");
    }
}

void Gudang::InteraksiTralis(bool open) {
    if (animator) animator->setBool(Open, open);
}

// Without a tutorial manager the step counts as not done, so a tutorial warehouse still gets its
// item.
bool Gudang::repairTutorialDone() const {
    const TutorialManager* tm = tutorialManager.get();
    return tm && tm->stepDone(kTutorialBenerin);
}

// SpawnElektronik has to come after SpawnItems: both use listSpawnItem, and SpawnItems clears it
// first. The other way round the tutorial item would drop off the list and stay behind after a
// lost auction.
void Gudang::SpawnSemua() {
    SpawnItems();
    SpawnKardus();
    SpawnSampah();
    if (tutorRusak && !repairTutorialDone()) SpawnElektronik();
}

// Encloses the turned mesh in an axis-aligned box, which can be wider than the mesh: a 2 by 2
// footprint turned by 45 degrees gives about 2.83 by 2.83.
eng::Bounds Gudang::worldBounds() const {
    const eng::MeshRenderer* r = object().get<eng::MeshRenderer>();
    const glm::vec3 p = transform().position();
    if (!r || !r->mesh || r->mesh->vertices.empty()) return eng::Bounds{p, p};
    const eng::Bounds local = r->mesh->bounds();
    const glm::mat4 m = transform().worldMatrix();
    // Starts inside out, so the first corner replaces both limits.
    eng::Bounds out{glm::vec3(1e30f), glm::vec3(-1e30f)};
    // The three low bits of i pick the maximum or minimum on x, y and z: i = 5 is binary 101, so
    // it takes max x, min y and max z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                               (i & 4) ? local.max.z : local.min.z};
        const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

// For bounds running from 10 to 20 on x, the draw is between 11 and 19. Bounds without size, as
// worldBounds gives when there is no mesh, yield the warehouse's own x and z.
glm::vec3 Gudang::GetRandomPositionInBounds(const eng::Bounds& bounds) {
    const glm::vec3 size = bounds.size();
    eng::Random& rnd = scene().random();
    const float x = rnd.range(bounds.min.x + 0.1f * size.x, bounds.max.x - 0.1f * size.x);
    const float z = rnd.range(bounds.min.z + 0.1f * size.z, bounds.max.z - 0.1f * size.z);
    return {x, 1.0f, z};
}

ItemRarity Gudang::SelectRarity(const RarityChances& rarityChances) {
    // The namespace is spelled out because the plain name would find this member instead of the
    // free function.
    return lapak::SelectRarity(rarityChances, scene().random());
}

// Makes the object a child of the warehouse with an identity rotation (glm takes w first). Returns
// null when the template cannot be instantiated, which callers must check.
eng::SceneObject* Gudang::place(const eng::TemplateRef& prefab, glm::vec3 position) {
    eng::SceneObject* o = scene().instantiate(prefab, &object());
    if (!o) return nullptr;  // the scene has logged the missing template
    o->transform.setPosition(position);
    o->transform.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return o;
}

void Gudang::placeItem(Items& entry, glm::vec3 position) {
    eng::SceneObject* o = place(entry.prefab, position);
    if (!o) return;
    // Listed before its setup runs, so a lost auction removes it even if the setup has not
    // finished.
    listSpawnItem.push_back(o);
    // Run by the warehouse; an item removed within its first tenth of a second takes it along.
    if (auto* item = o->get<ItemPrefab>()) startRoutine(item->Setup(&entry));
    else eng::devlog().warn("Gudang '" + object().name + "': '" + o->name + "' has no ItemPrefab to set up");
}

void Gudang::SpawnItems() {
    // Only forgets the references; unlike destroyAll, it leaves any objects from an earlier lot in
    // the scene.
    listSpawnItem.clear();
    if (!itemList) {
        eng::devlog().warn("Gudang '" + object().name + "': itemList is not valid, the lot gets no loose items");
        return;
    }
    if (chanceJumlahItem.size() < 2) {
        eng::devlog().warn("Gudang '" + object().name + "': chanceJumlahItem needs two numbers, the lot gets no loose items");
        return;
    }
    // Each bound kept small before the sum, so no value a script writes overflows.
    const auto bounded = [](int v) { return std::clamp(v, 0, kMaxLotItems); };
    // The bonus shifts both ends of the range: with counts of 3 and 6 and a bonus of 2, the draw
    // is range(5, 8), provided kMaxLotItems does not cut any of them.
    const int extra = gameVariable ? bounded(gameVariable->jumlahSpawnBarang) : 0;
    const int count =
        scene().random().range(bounded(chanceJumlahItem[0]) + extra, bounded(chanceJumlahItem[1]) + extra);
    if (!chanceRarity) chanceRarity = std::make_shared<std::vector<float>>(5, 0.0f);
    CatalogueDraw draw(scene(), *itemList, DrawCaller::Gudang);
    const RarityChances weights = RarityMap(*chanceRarity);
    // Bounds once per fill; each item its own position, drawn before its roll.
    const eng::Bounds bounds = worldBounds();
    glm::vec3 position{0.0f};
    // The two callbacks share `position` by reference: the first writes it, the second places the
    // drawn item there.
    DrawGudangItems(
        draw, count, weights, [&] { position = GetRandomPositionInBounds(bounds); },
        [&](Items& entry) { placeItem(entry, position); });
}

// The list is created first if it is missing, so a container receives a real list, and one that
// later edits to the warehouse's weights also reach.
void Gudang::shareWeights(eng::SceneObject& container) {
    if (!chanceRarity) chanceRarity = std::make_shared<std::vector<float>>(5, 0.0f);
    if (auto* w = container.get<Wadah>()) w->Setup(chanceRarity);
}

void Gudang::SpawnKardus() {
    listSpawnKardus.clear();
    // A negative setting becomes 0, which keeps the range in order; without a GameVariable there
    // are no boxes.
    const int most = gameVariable ? std::clamp(gameVariable->jumlahSpawnKardus, 0, kMaxLotContainers) : 0;
    const int count = scene().random().range(0, most);
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = place(kardusPrefab, GetRandomPositionInBounds(worldBounds()));
        // A failed placement still uses up its turn, so the lot can hold fewer boxes than were
        // drawn.
        if (!o) continue;
        listSpawnKardus.push_back(o);
        shareWeights(*o);
    }
}

void Gudang::SpawnSampah() {
    listSpawnSampah.clear();
    // Unlike the boxes, the lower bound is one bag: a setting of 0 is raised to 1 and the draw
    // becomes range(1, 1).
    const int most = gameVariable ? std::clamp(gameVariable->jumlahSpawnSampah, 1, kMaxLotContainers) : 1;
    const int count = scene().random().range(1, most);
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = place(sampahPrefab, GetRandomPositionInBounds(worldBounds()));
        if (!o) continue;
        listSpawnSampah.push_back(o);
        shareWeights(*o);
    }
}

void Gudang::SpawnElektronik() {
    Items* entry = items.get();
    if (!entry) {
        eng::devlog().warn("Gudang '" + object().name + "': no tutorial item set, nothing to repair is placed");
        return;
    }
    // Goes through placeItem and so joins listSpawnItem, which lets KalahGudang remove it with the
    // loose items.
    placeItem(*entry, GetRandomPositionInBounds(worldBounds()));
}

// Keeps the two settings in step: solid and on the interact layer, or passable and on the default
// layer.
void Gudang::setBlocking(bool blocks) {
    if (boxCollider) boxCollider->isTrigger = !blocks;
    object().layer = blocks ? eng::layers::kInteract : eng::layers::kDefault;
}

// The lot is left in place for the player. The mesh collider is added on the first win only, since
// it stays on the object afterwards.
void Gudang::MenangGudang() {
    // The box round the shed stays a trigger (it already is one since the auction began); the
    // shed's own triangles keep its walls solid while the opening lets the player in.
    if (!object().get<eng::MeshCollider>()) {
        const eng::MeshRenderer* r = object().get<eng::MeshRenderer>();
        auto& mc = object().add<eng::MeshCollider>();
        mc.mesh = r ? r->mesh : nullptr;
    }
    setBlocking(false);
    InteraksiTralis(true);
}

// sudahDiLelang stays set, so the warehouse takes no further auction until ResetGudang.
void Gudang::KalahGudang() {
    setBlocking(true);
    // A lot still due (the auction ended within its first second) never comes.
    cancelInvoke("SpawnSemua");
    destroyAll(scene(), listSpawnItem);
    destroyAll(scene(), listSpawnKardus);
    destroyAll(scene(), listSpawnSampah);
}

// Resets the box, the grill and the auctioned flag; the objects of a won lot and their lists are
// not touched.
void Gudang::ResetGudang() {
    setBlocking(true);
    InteraksiTralis(false);
    sudahDiLelang = false;
}

// The town's designer values with the ranges its file is held to; the wiring and the lot are
// runtime state.
void Gudang::describe(eng::Fields& f) {
    f.value("tutorRusak", tutorRusak);
    f.wired("tutorialManager", tutorialManager);
    f.value("items", items).runtime();
    f.value("animator", animator).runtime();
    f.value("itemList", itemList).runtime();
    f.value("kardusPrefab", kardusPrefab);
    f.value("sampahPrefab", sampahPrefab);
    f.value("levelGudang", levelGudang).range(1, 5);
    f.value("jamBuka", jamBuka).range(0, 23);
    // Goes up to 24 because the closing hour is exclusive: with 23 as the limit, the last hour of
    // the day could not be opened.
    f.value("jamTutup", jamTutup).range(1, 24);
    f.value("hargaMulai", hargaMulai).range(0, 1e7);
    f.value("kualitas", kualitas);
    f.value("textKualitas", textKualitas).runtime();
    f.value("chanceJumlahItem", chanceJumlahItem).range(0, kMaxLotItems);
    // The list is dereferenced on the next line, so it has to exist by then.
    if (!chanceRarity) chanceRarity = std::make_shared<std::vector<float>>(5, 0.0f);
    f.value("chanceRarity", *chanceRarity).range(0, 1000);
    f.value("tukangLelang", tukangLelang).runtime();
    f.value("npcLelang", npcLelang).runtime();
    f.value("posisiPlayer", posisiPlayer).runtime();
    f.value("listSpawnItem", listSpawnItem).runtime();
    f.value("listSpawnKardus", listSpawnKardus).runtime();
    f.value("listSpawnSampah", listSpawnSampah).runtime();
    f.value("boxCollider", boxCollider).runtime();
    f.value("sudahDiLelang", sudahDiLelang).runtime();
    f.wired("gameVariable", gameVariable);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("keteranganGudang", keteranganGudang);
    f.wired("mekanikLelang", mekanikLelang);

    f.op("Hover", this, &Gudang::Hover);
    f.op("InteraksiGudang", this, &Gudang::InteraksiGudang);
    f.op("InteraksiTralis", this, &Gudang::InteraksiTralis);
    f.op("SpawnSemua", this, &Gudang::SpawnSemua);
    f.op("SpawnItems", this, &Gudang::SpawnItems);
    f.op("SpawnKardus", this, &Gudang::SpawnKardus);
    f.op("SpawnSampah", this, &Gudang::SpawnSampah);
    f.op("SpawnElektronik", this, &Gudang::SpawnElektronik);
    f.op("MenangGudang", this, &Gudang::MenangGudang);
    f.op("KalahGudang", this, &Gudang::KalahGudang);
    f.op("ResetGudang", this, &Gudang::ResetGudang);
    // These take the lot's own bounds and chances, and print names rather than values.
    f.op("GetRandomPositionInBounds", "", [this](const eng::Args&) {
        const glm::vec3 p = GetRandomPositionInBounds(worldBounds());
        return "(" + eng::formatNumber(p.x) + ", " + eng::formatNumber(p.y) + ", " + eng::formatNumber(p.z) + ")";
    });
    // Without a list of weights nothing is rolled and the answer is the name of Common.
    f.op("SelectRarity", "", [this](const eng::Args&) {
        if (!chanceRarity) return std::string(rarityName(ItemRarity::Common));
        return std::string(rarityName(SelectRarity(RarityMap(*chanceRarity))));
    });
}

}  // namespace lapak
