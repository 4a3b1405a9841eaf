/*
 * Assembles the complete playable town in one pass: systems, world, HUD, item templates, game
 * features, menus and save, then the navmesh. The early part creates the core components on the
 * "Sistem" object and links them by pointer. Those pointers are then gathered in a TownWiring,
 * which the feature builders after it receive along with the scene. The order of calls matters,
 * because a builder can use only what has been created and linked before it. The closing steps
 * flush the created objects, build the navmesh and report references left unset.
 */
#include "content/TownScene.h"

#include "content/AdsSetup.h"
#include "content/TownBuilders.h"
#include "content/SkillSetup.h"
#include "content/DataDir.h"
#include "content/DesignerData.h"
#include "content/Effects.h"
#include "content/Hud.h"
#include "content/HudItem.h"
#include "content/HudLevelSetup.h"
#include "content/HudNeedsSetup.h"
#include "content/HandSetup.h"
#include "content/HudPerbaikan.h"
#include "content/HudPickup.h"
#include "content/HudRaySetup.h"
#include "content/HudSafeAreaSetup.h"
#include "content/HudTools.h"
#include "content/ItemModels.h"
#include "content/MenuSetup.h"
#include "content/SettingsSetup.h"
#include "content/Sky.h"
#include "content/SoundBank.h"
#include "content/TouchControls.h"
#include "content/Town.h"
#include "content/TownWiring.h"
#include "content/WiringCheck.h"
#include "engine/Memory.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/nav/NavWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/shop/SampahDanBau.h"
#include "game/core/PlatformManager.h"
#include "game/core/Uang.h"
#include "game/core/UangConverter.h"
#include "game/core/Waktu.h"
#include "game/items/BersihinBarang.h"
#include "game/items/BetulinBarang.h"
#include "game/items/ListSemuaItem.h"
#include "game/player/FallRecovery.h"
#include "game/player/RaycastMaster.h"
#include "game/player/PlayerController.h"
#include "game/progress/LevelPemain.h"
#include "game/progress/MakanDanMinum.h"
#include "game/tutorial/TutorialManager.h"
#include "content/TutorialSetup.h"

namespace lapak {

namespace {
// The clips are synthesised once per process and shared by every scene built (tests build
// many): they are never changed after they are made.
const std::vector<eng::AudioClipPtr>& cueClips() {
    static const std::vector<eng::AudioClipPtr> clips = makeCueClips();
    return clips;
}
const std::vector<eng::AudioClipPtr>& musicTracks() {
    static const std::vector<eng::AudioClipPtr> tracks = makeMusicTracks();
    return tracks;
}
}  // namespace

// The layout, the wiring and the HUD and town records are locals that end with this function.
// Whatever a component needs later has to be copied from them or point at something the scene
// owns.
void buildTownScene(eng::Scene& scene, const SceneOptions& options) {
    auto& sistem = scene.create("Sistem");
    auto& gv = sistem.add<GameVariable>();
    // Read before gv is handed to any other system, so they start from the designer's values.
    loadGameVariableData(gv, dataDir() + "/gamevariable.json");
    gv.sistem = &sistem;
    gv.android = options.android;

    auto& tutorial = sistem.add<TutorialManager>();
    addTutorialSteps(scene, sistem, tutorial);
    sistem.add<UangConverter>();
    // Made this early because the item templates and the wiring below need the catalogue.
    ItemList& itemList = buildItemCatalogue(scene, &sistem, dataDir() + "/items.json");

    auto& audio = sistem.add<AudioManager>();
    audio.gameVariable = &gv;
    // Music and effects each get their own source on a child object, so the two are kept apart.
    audio.musicBg = &scene.create("MusicBg", &sistem).add<eng::AudioSource>();
    audio.fx = &scene.create("Fx", &sistem).add<eng::AudioSource>();
    audio.audioClipsBg = musicTracks();
    audio.audioClipsFx = cueClips();

    // Read once and used in four places: the town itself, the length of the day, the trash and the
    // navmesh cells.
    const TownLayout layout = loadTownLayout(dataDir() + "/town.json");
    const TownParts town = buildTown(scene, layout);
    // The town record holds the controller under a more general type. The cast gives null for a
    // missing controller or one of another class, and the link is then skipped.
    if (auto* pc = dynamic_cast<PlayerController*>(town.playerController)) pc->gameVariable = &gv;
    const Sky sky = buildSky(scene);
    const Hud hud = buildHud(scene);
    if (options.android) buildTouchControls(scene, *hud.canvas);
    // The ray is required: it is dereferenced at once and passed by reference to several builders
    // below.
    RaycastMaster& ray = *buildHudRay(scene, hud, gv).ray;
    eng::SceneObject& fade = buildFadePanel(scene, *hud.canvas);
    if (town.player) {
        // Off the edge of the world: back on the last ground stood on, behind a short fade.
        auto& recovery = town.player->add<FallRecovery>();
        // Both casts give null when the component is missing or of another class, so these fields
        // may be empty.
        recovery.playerController = dynamic_cast<PlayerController*>(town.playerController);
        recovery.characterController = dynamic_cast<eng::CharacterController*>(town.characterController);
        recovery.pintuToko = town.posisiPertama;
        recovery.panelFade = &fade;
        recovery.canvasGroupFade = fade.get<eng::CanvasGroup>();
    }

    auto& waktu = sistem.add<Waktu>();
    waktu.tutorialManager = &tutorial;
    waktu.gameVariable = &gv;
    waktu.textWaktu = hud.textWaktu;
    waktu.textHari = hud.textHari;
    waktu.meshRenderer = sky.renderer;
    waktu.pagi = sky.pagi;
    waktu.siang = sky.siang;
    waktu.sore = sky.sore;
    waktu.malam = sky.malam;
    waktu.dir = sky.sun;
    // Always from 60 to 86400, as the loader clamps it and the default is 720, so it cannot be
    // zero. At 720 a game hour lasts 30 seconds.
    waktu._fSecondInAFullDay = layout.secondsPerDay;

    auto& panels = sistem.add<PlatformManager>();
    panels.look = hud.look;
    panels.gameVariable = &gv;
    panels.characterController = town.characterController;
    panels.playerController = town.playerController;
    panels.headBob = town.headBob;
    // The ray was built before the panels existed, so this link can only be made now.
    ray.platformManager = &panels;

    auto& messages = sistem.add<PemberitahuanSistem>();
    messages.prefabTeksPemberitahuan = {kTemplatePemberitahuan};
    messages.panelPemberitahuan = hud.panelPemberitahuan;

    auto& uang = sistem.add<Uang>();
    uang.audioManager = &audio;
    uang.gameVariable = &gv;
    uang.textUang = hud.textUang;
    uang.parent = hud.popUpParent;
    uang.uangPlus = {kTemplateUangPlus};
    uang.uangMinus = {kTemplateUangMinus};
    // The cleaning and repair panels exist before the item templates, which open them; their
    // panels are built with the rest of the HUD.
    auto& bersihin = sistem.add<BersihinBarang>();
    auto& betulin = sistem.add<BetulinBarang>();
    // The templates take the addresses of the messages, the tutorial and the two panels, so those
    // components must already be on "Sistem".
    addItemModelTemplates(scene, itemList, &gv, &messages, &tutorial, &bersihin, &betulin);

    LevelPemain& level = buildHudLevel(scene, hud, sistem, gv, audio, panels);

    const HudNeedsParts needs = buildHudNeeds(scene, hud, town, gv, panels, messages, uang);
    // buildHudLevel is not given the message system, so the link is set here by hand. The same
    // goes for the link from the needs to the level, which did not exist as a pair until both
    // builders had run.
    level.pemberitahuanSistem = &messages;
    if (needs.makanDanMinum) needs.makanDanMinum->levelPemain = &level;

    KeteranganItem& itemCard = buildHudItem(scene, hud, gv);

    // A builder below sees just what is filled in by the time it is called, so a new field should
    // be set before the first builder that reads it.
    TownWiring w;
    w.sistem = &sistem;
    w.gameVariable = &gv;
    w.tutorialManager = &tutorial;
    w.itemList = &itemList;
    w.audioManager = &audio;
    w.waktu = &waktu;
    w.platformManager = &panels;
    w.pemberitahuanSistem = &messages;
    w.uang = &uang;
    w.keteranganItem = &itemCard;
    w.levelPemain = &level;
    w.makanDanMinum = needs.makanDanMinum;
    w.fade = &fade;
    w.bersihinBarang = &bersihin;
    w.betulinBarang = &betulin;
    // With no file named, the preferences are default-constructed. The shared pointer lets several
    // holders use the same object.
    w.preferences = options.preferencesFile.empty() ? std::make_shared<eng::Preferences>()
                                                    : std::make_shared<eng::Preferences>(options.preferencesFile);
    w.hud = hud;
    w.town = town;
    buildEffects(scene, w);
    buildItemIcons(scene, w);
    buildContainers(scene, w);
    buildAds(scene, w);
    buildAuctionCast(scene, w);
    buildGudang(scene, w);
    buildHudLelang(scene, w);
    buildWarteg(scene, w);
    buildBankAbc(scene, w);
    buildBusStop(scene, w);
    buildBerita(scene, w);
    buildTidur(scene, w);
    buildPc(scene, w);
    buildPcHiburan(scene, w);
    buildHudPickup(scene, w, ray);
    buildShopFloor(scene, w, ray);
    // Set midway through the builders: those above this line run without it, while buildHand,
    // buildSampah and the rest find it in w.
    w.sampahDanBau = &sistem.add<SampahDanBau>();
    buildHand(scene, w, ray, dataDir() + "/tools.json");
    buildSampah(scene, w, layout);
    // Gets nothing but the scene, so whatever it links must have been created by this point.
    linkSkillsToSpawner(scene);
    buildRobotClener(scene, w, dataDir() + "/robot.json");
    buildHudPerbaikan(scene, w);
    buildHudTools(scene, w, ray);
    buildBuyers(scene, w);
    buildThieves(scene, w);
    buildPassers(scene, w);
    buildBuyNow(scene, w);
    buildHudChat(scene, w);
    buildTutorial(scene, w, ray);
    buildHudSafeArea(scene, hud);
    // Copied field by field, so a new menu option in SceneOptions has no effect until it is added
    // here too.
    MenuOptions menuOptions;
    menuOptions.android = options.android;
    menuOptions.skipIntro = options.skipIntro;
    menuOptions.skipTutorial = options.skipTutorial;
    menuOptions.tutorialSelesai = options.tutorialSelesai;
    // The menu comes first because the settings take its address, and the top menu further down
    // needs the settings in turn.
    MainMenu& menu = buildMainMenu(scene, w, menuOptions);
    Settings& settings = buildSettings(scene, w, &menu, options.android);
    // Last, so that the load sees every object the scene is built with.
    buildSave(scene, w, options.saveDir, options.debugKeys);
    buildTopMenu(scene, w, settings);

    // Must run before the navmesh build, which relies on the colliders of the objects created
    // above.
    scene.flushCreated();
    // Buyers, thieves and passers-by walk on a navmesh of the town's solid ground and walls,
    // built once the colliders are in the world.
    eng::NavBuildSettings nav;
    // The loader holds these to 0.1 to 1.0 and 0.05 to 0.5, so a cell cannot have zero size.
    nav.cellSize = layout.navCellSize;
    nav.cellHeight = layout.navCellHeight;
    scene.nav().build(nav);
    // Runs after the last link is made; any earlier it would also report references that a later
    // step still fills, such as the ray's platformManager.
    reportUnwiredReferences(scene);
    // The navmesh's and the models' building scratch is freed by now; its pages go back too.
    eng::returnFreeMemory();
}

}  // namespace lapak
