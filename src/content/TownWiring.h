// What the town scene's builders hand each other: the systems on "Sistem", the HUD and the
// town's parts. Filled in build order; later builders read what earlier ones made.
#pragma once

#include <memory>

#include "content/Hud.h"
#include "content/PcSetup.h"
#include "content/Town.h"

namespace eng {
class Preferences;
class SceneObject;
}  // namespace eng

namespace lapak {

class AudioManager;
class BersihinBarang;
class BetulinBarang;
class DialogPembeliHandler;
class NpcPembeliSpawner;
class NamaToko;
class Pc;
class BeritaApp;
class GameVariable;
class InterstitialAdController;
class ItemList;
class KeteranganGudang;
class LevelPemain;
class MakanDanMinum;
class MekanikLelang;
class KeteranganItem;
class PemberitahuanSistem;
class PlatformManager;
class TutorialManager;
class Uang;
class Waktu;
class SaveSistem;
class SampahDanBau;

struct TownWiring {
    eng::SceneObject* sistem = nullptr;
    GameVariable* gameVariable = nullptr;
    TutorialManager* tutorialManager = nullptr;
    ItemList* itemList = nullptr;
    AudioManager* audioManager = nullptr;
    Waktu* waktu = nullptr;
    PlatformManager* platformManager = nullptr;
    PemberitahuanSistem* pemberitahuanSistem = nullptr;
    Uang* uang = nullptr;
    KeteranganItem* keteranganItem = nullptr;
    LevelPemain* levelPemain = nullptr;
    MakanDanMinum* makanDanMinum = nullptr;
    KeteranganGudang* keteranganGudang = nullptr;  // set by buildGudang
    MekanikLelang* mekanikLelang = nullptr;        // set by buildHudLelang
    InterstitialAdController* interstitialAdController = nullptr;  // set by buildAds
    BersihinBarang* bersihinBarang = nullptr;  // on "Sistem" before the item templates; built by buildHudPerbaikan
    BetulinBarang* betulinBarang = nullptr;
    NpcPembeliSpawner* npcPembeliSpawner = nullptr;                 // set by buildBuyers
    DialogPembeliHandler* dialogPembeliHandler = nullptr;           // set by buildHudChat
    BeritaApp* beritaApp = nullptr;                                 // set by buildBerita
    Pc* pc = nullptr;                                               // set by buildPc
    NamaToko* namaToko = nullptr;                                   // set by buildPc; the HUD's label joins it later
    PcDesktop pcDesktop;                                            // the computer's desktop, for its later apps
    std::shared_ptr<eng::Preferences> preferences;  // the player's preferences; in memory when none
    SaveSistem* saveSistem = nullptr;  // set by buildSave
    SampahDanBau* sampahDanBau = nullptr;  // on "Sistem" before the hand, which sprays it; built by buildSampah
    eng::SceneObject* fade = nullptr;  // "/Canvas/Fade", the full-screen black panel
    Hud hud;
    TownParts town;
};

}  // namespace lapak
