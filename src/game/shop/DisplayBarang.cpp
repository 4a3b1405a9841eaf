/*
 * Runs one shop stand: seats an item, keeps it bobbing, and gives it up through a sale, a theft or
 * a swap. LoadBarang() and SetBarang() both go through seat(), which fills the cached name, prices
 * and itemPrefab that the panel, the hover card and buyers read. During the sale delay
 * barangDisplay is still set but itemPrefab is already null, and that blocks a second sale, a
 * theft and further bobbing. A buyer calls Klaim(), Sampai() and then Lepas(); between the last
 * two, npcSampe blocks SetBarang() and Interact().
 */
#include "game/shop/DisplayBarang.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace lapak {

void DisplayBarang::onStart() {
    if (barangDisplay) LoadBarang();
}

bool DisplayBarang::adaBarang() const {
    const eng::SceneObject* o = barangDisplay.get();
    return o && !o->destroyPending();
}

bool DisplayBarang::bisaDiklaim() const { return adaBarang() && !takkenNpc && object().activeInHierarchy(); }

// A claim shuts out other buyers, since bisaDiklaim() is false while takkenNpc is set; Lepas(), a
// sale or a theft frees it again.
bool DisplayBarang::Klaim() {
    if (!bisaDiklaim()) return false;
    takkenNpc = true;
    return true;
}

void DisplayBarang::Lepas() {
    takkenNpc = false;
    npcSampe = false;
}

// This finds a stand but does not reserve it: the caller still has to call Klaim(), and until then
// another buyer can be given the same one.
DisplayBarang* DisplayBarang::CariYangBebas(eng::Scene& scene) {
    for (eng::SceneObject* o : scene.findByTag(kTagDisplay))
        if (auto* d = o->get<DisplayBarang>(); d && d->enabled() && d->bisaDiklaim()) return d;
    return nullptr;
}

void DisplayBarang::notify(const std::string& pesan) {
    if (PemberitahuanSistem* p = pemberitahuanSistem.get()) p->SendNotif(pesan);
}

// Resets the name and both prices to the catalogue entry, so a name or price typed earlier is lost
// on every seating. An item without an entry gets an empty name and price 0.
void DisplayBarang::seat(eng::SceneObject& item) {
    itemPrefab = item.get<ItemPrefab>();
    const Items* entry = itemPrefab ? itemPrefab->items.get() : nullptr;
    namaBarang = entry ? entry->namaItem : std::string();
    hargaBarang = batasHarga = entry ? entry->harga : 0.0f;
    item.setParent(&object());
    item.setActive(true);
    if (auto* body = item.get<eng::Rigidbody>()) {
        body->isKinematic = true;
        body->setVelocity(glm::vec3(0.0f));
    }
    // The ray must hit the stand, not the item on it: the item's box is off while it sits here.
    if (auto* box = item.get<eng::BoxCollider>()) box->setEnabled(false);
    item.transform.localPosition = {0.0f, kTinggi, 0.0f};
    item.transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Off the stand as a loose item: moved just past the stand's edge on the player's side, so it
// falls to the floor in sight rather than back onto the stand.
void DisplayBarang::release(eng::SceneObject& item) {
    scene().tweens().killTarget(&item);
    item.setParent(nullptr, true);
    const glm::vec3 at = object().transform.position();
    glm::vec3 side{0.0f, 0.0f, 1.0f};
    if (const eng::SceneObject* player = scene().findWithTag("Player")) {
        glm::vec3 d = player->transform.position() - at;
        d.y = 0.0f;
        // A player right on the stand's centre gives no direction to normalize, so +z is kept. A
        // player 3 units along +x gives side (1, 0, 0), and the item is dropped at the stand plus
        // (0.75, 0.5, 0).
        if (glm::length(d) > 1e-3f) side = glm::normalize(d);
    }
    item.transform.setPosition(at + side * kJarakJatuh + glm::vec3(0.0f, kTinggi, 0.0f));
    if (auto* box = item.get<eng::BoxCollider>()) {
        box->setEnabled(true);
    } else {
        auto& fresh = item.add<eng::BoxCollider>();
        const auto* r = item.get<eng::MeshRenderer>();
        if (r && r->mesh) {
            const eng::Bounds b = r->mesh->bounds();
            fresh.center = b.center();
            // At least 0.02 on each axis keeps a flat mesh from getting a box with no thickness.
            fresh.size = glm::max(b.size(), glm::vec3(0.02f));
        }
    }
    auto* body = item.get<eng::Rigidbody>();
    if (!body) body = &item.add<eng::Rigidbody>();
    body->isKinematic = false;
    body->wakeUp();
}

void DisplayBarang::LoadBarang() {
    eng::SceneObject* item = barangDisplay.get();
    if (!item) return;
    if (!item->get<ItemPrefab>()) {
        eng::devlog().warn("DisplayBarang: '" + item->name + "' on '" + object().name + "' is no world item; the stand stays empty");
        barangDisplay = nullptr;
        return;
    }
    seat(*item);
    AnimasikanNaik();
}

bool DisplayBarang::SetBarang(eng::SceneObject& item) {
    if (npcSampe) {
        notify(kPesanAdaPembeli);
        return false;
    }
    if (!item.get<ItemPrefab>()) return false;
    // An item in the middle of its sale (no ItemPrefab cached any more) is left to go.
    if (eng::SceneObject* old = barangDisplay.get(); old && old != &item && itemPrefab && !old->destroyPending())
        release(*old);
    barangDisplay = &item;
    // seat() comes before openPanel(), because the panel reads the name, price and ItemPrefab it
    // sets.
    seat(item);
    openPanel();  // shows the new item in the panel it came from
    AnimasikanNaik();
    return true;
}

void DisplayBarang::Interact() {
    if (npcSampe) {
        notify(kPesanAdaPembeli);
        return;
    }
    // The interact key pressed again while the panel is up must not wipe what is being typed.
    if (const PanelHarga* ui = displayBarangUi.get(); ui && ui->terbuka()) return;
    openPanel();
}

void DisplayBarang::openPanel() {
    if (PanelHarga* ui = displayBarangUi.get()) ui->SetDisplay(*this);
}

void DisplayBarang::Hover() {
    if (KeteranganDisplay* card = keteranganDisplay.get()) card->Setup(namaBarang, hargaBarang, itemPrefab.get());
}

// Each move starts the opposite one when it completes: up to 0.55 in 2 s, back to 0.5 in 2 s,
// until the item or itemPrefab is gone. An earlier tween is killed first so two moves do not pull
// at the item together.
void DisplayBarang::bob(float height, bool up) {
    eng::SceneObject* item = barangDisplay.get();
    if (!item || !itemPrefab) return;  // emptied: the cycle ends
    scene().tweens().killTarget(item);
    scene().tweens()
        .move(*item, {0.0f, height, 0.0f}, kDetikBob)
        .ease(eng::Ease::InOutSine)
        .onComplete(eng::whileAlive(*this, [this, up] { up ? AnimasikanTurun() : AnimasikanNaik(); }));
}

void DisplayBarang::AnimasikanNaik() { bob(kTinggiNaik, true); }
void DisplayBarang::AnimasikanTurun() { bob(kTinggi, false); }

// Keeps its own reference to the item, because the stand can be restocked during the wait. The
// item sold is then still the one destroyed, and barangDisplay is cleared only if it has not been
// pointed at a new item. npcSampe is left alone; Lepas() clears it.
eng::Routine DisplayBarang::Terjual() {
    eng::Ref<eng::SceneObject> item = barangDisplay;
    if (item) scene().tweens().killTarget(item.get());
    hargaBarang = 0.0f;
    takkenNpc = false;
    itemPrefab = nullptr;
    namaBarang.clear();
    co_await eng::wait(kDetikTerjual);
    if (eng::SceneObject* o = item.get()) scene().destroy(*o);
    if (barangDisplay.get() == item.get()) barangDisplay = nullptr;
}

bool DisplayBarang::Jual() {
    if (!adaBarang() || !itemPrefab) return false;
    startRoutine(Terjual());
    return true;
}

// The stand is emptied at once, while the item glides to the holder's origin over 1 s. Any body it
// has stays kinematic and its box stays off, as seat() left them.
eng::SceneObject* DisplayBarang::Dicuri(eng::SceneObject& holder) {
    eng::SceneObject* item = barangDisplay.get();
    if (!item || !itemPrefab) return nullptr;
    scene().tweens().killTarget(item);
    item->setParent(&holder, true);
    scene().tweens().move(*item, glm::vec3(0.0f), kDetikDicuri).ease(eng::Ease::OutQuad);
    barangDisplay = nullptr;
    hargaBarang = 0.0f;
    takkenNpc = false;
    itemPrefab = nullptr;
    namaBarang.clear();
    return item;
}

// Only the item reference is saved; onStart() rebuilds the name, prices and itemPrefab from it
// through seat().
void DisplayBarang::describe(eng::Fields& f) {
    f.saved("barangDisplay", barangDisplay);
    f.value("namaBarang", namaBarang).runtime();
    f.value("hargaBarang", hargaBarang).runtime();
    f.value("batasHarga", batasHarga).runtime();
    f.value("itemPrefab", itemPrefab).runtime();
    f.value("takkenNpc", takkenNpc).runtime();
    f.value("npcSampe", npcSampe).runtime();
    f.wired("displayBarangUi", displayBarangUi);
    f.wired("keteranganDisplay", keteranganDisplay);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.op("LoadBarang", this, &DisplayBarang::LoadBarang);
    f.op("Interact", this, &DisplayBarang::Interact);
    f.op("Hover", this, &DisplayBarang::Hover);
    f.op("Klaim", this, &DisplayBarang::Klaim);
    f.op("Sampai", this, &DisplayBarang::Sampai);
    f.op("Lepas", this, &DisplayBarang::Lepas);
    f.op("Jual", this, &DisplayBarang::Jual);
    f.op("AnimasikanNaik", this, &DisplayBarang::AnimasikanNaik);
    f.op("AnimasikanTurun", this, &DisplayBarang::AnimasikanTurun);
}

}  // namespace lapak
