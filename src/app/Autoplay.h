// The autoplayer: plays the town day after day as a player would, only through the script
// driver's own moves (goto, keys, clicks on what is on screen, the player's own operations),
// never by writing a field. It reads the state to decide, logs a line each game hour and a
// summary at the end, and says so when it cannot get on instead of looping. With a checker it
// stops at the first broken invariant.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "app/Noted.h"
#include "engine/Life.h"
#include "engine/Scene.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/PlatformManager.h"
#include "game/items/BersihinBarang.h"
#include "game/items/BetulinBarang.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/player/PickupItem.h"
#include "game/player/PickupTools.h"
#include "game/player/RaycastMaster.h"
#include "game/shop/DialogPembeliHandler.h"
#include "game/shop/DisplayBarangUi.h"
#include "game/auction/Gudang.h"
#include "game/check/Invariants.h"
#include "game/core/GameVariable.h"
#include "game/player/ItemDurability.h"
#include "game/shop/NpcPembeli.h"

namespace eng::script {
class ScriptDriver;
}

namespace lapak {

struct AutoplayOptions {
    int days = 1;
    bool reloadDaily = false;  // save and rebuild the town from the save each morning (the soak)
    bool check = true;         // the invariants, every `checkEvery` frames
    int checkEvery = 60;
    int maxIdleDays = 3;  // mornings in a row with no lot won and nothing sold: it cannot get on
};

struct AutoplaySummary {
    int days = 0;
    std::int64_t frames = 0;
    int auctionsWon = 0, auctionsLost = 0;
    int sold = 0, stolen = 0;
    int opened = 0;              // boxes and trash bags of won lots
    int cleaned = 0, repaired = 0;
    int swept = 0, sprayed = 0;  // trash pieces swept, sprays in the shop
    int thievesHit = 0;
    int skillsBought = 0;
    std::string toolsBroken;  // the tools worn out, in the order they broke
    float earned = 0.0f;  // the days' takings, summed at each night's report
    float money = 0.0f, bank = 0.0f;
    int level = 0;
    std::string stuck;                  // why it stopped early (empty: it played every day)
    std::optional<Violation> violation;  // a broken invariant, with `violationFrame`
    std::int64_t violationFrame = -1;
    std::string text() const;
};

class Autoplayer {
public:
    // `driver` runs the moves (a driver with no script of its own, save and load wired); `log`
    // gets the hourly lines.
    Autoplayer(eng::Scene& scene, eng::script::ScriptDriver& driver, std::ostream& log, AutoplayOptions options);

    // Before each frame: decides and makes the next move. False once the run is over.
    bool beforeFrame();
    void afterFrame();
    const AutoplaySummary& summary() const { return summary_; }
    InvariantChecker& checker() { return checker_; }
    // The moves being run now (a recording keeps their text).
    const std::string& currentLines() const { return lines_; }
    // Called each morning, after the save and reload when asked (then the town is a new one).
    std::function<void(int day)> onMorning;

private:
    struct Step {
        std::string lines;           // driver moves, run at once
        double seconds = 0.0;        // then wait this long (game time, unscaled)
        std::function<bool()> until;  // or until this holds (with `seconds` as the limit)
        std::function<void()> then;   // once the wait is over: what came of it
        std::function<bool()> when;   // if set, the step is passed over unless this holds as it comes up
    };
    void plan();
    bool panelMoves();
    bool needsMoves();
    bool sleepMoves();
    bool stockMoves();
    bool auctionMoves();
    bool shopMoves();
    bool buyerMoves();
    // The work on what was bought and what the town does to the shop (AutoplayWork.cpp).
    bool workPanelMoves(eng::SceneObject* panel, double openFor);
    bool containerMoves();
    bool looseItemMoves();
    bool thiefMoves();
    bool upkeepMoves();
    bool skillMoves();
    // Brings the right-hand tool (one of ItemDurability's flags) into the hand: true while moves
    // were pushed for it, false once it is held or when there is none left.
    bool takeTool(bool ItemDurability::*which, bool& held);
    bool chooseLeftTool(int index);
    bool rewardMoves(eng::SceneObject& reward, int& count);
    int freeSlots() const;
    void noteBrokenTools();
    void push(std::string lines, double seconds = 0.0, std::function<bool()> until = {}, std::function<void()> then = {});
    // E for the right-hand tool: only when the view is on nothing E would use instead (a bed, a
    // stand), or on `target` itself.
    void pushToolUse(double seconds, const eng::SceneObject* target = nullptr, std::function<void()> then = {});
    void hourly();
    void morning();
    void reload();
    bool run(const std::string& lines);

    eng::Scene& scene_;
    eng::script::ScriptDriver& driver_;
    std::ostream& log_;
    AutoplayOptions options_;
    AutoplaySummary summary_;
    InvariantChecker checker_;
    std::deque<Step> steps_;
    double waitUntil_ = 0.0;
    std::function<bool()> until_;
    int lastHour_ = -1;
    int day_ = 0;
    int idleDays_ = 0;         // mornings in a row with nothing sold and no lot won
    int progressToday_ = 0;
    double panelSince_ = -1.0;
    std::string panelName_;
    int failedMoves_ = 0;
    bool done_ = false;
    bool reloadDue_ = false;
    std::string lines_;
    // The town's single components, looked up again only once a rebuilt town has let them go
    // (a scene walk for each, every move, cost more than the game's own frame).
    template <class T>
    T* single(eng::Ref<T>& slot) const {
        if (!slot) slot = scene_.findObjectOfType<T>(true);
        return slot.get();
    }
    mutable eng::Ref<GameVariable> gv_;
    mutable eng::Ref<PlatformManager> pm_;
    mutable eng::Ref<MekanikLelang> ml_;
    mutable eng::Ref<DialogPembeliHandler> chat_;
    mutable eng::Ref<DisplayBarangUi> priceUi_;
    mutable eng::Ref<Hotbar> bar_;
    mutable eng::Ref<Inventory> bag_;
    mutable eng::Ref<PickupItem> hand_;
    mutable eng::Ref<PickupTools> tools_;
    mutable eng::Ref<BersihinBarang> clean_;
    mutable eng::Ref<BetulinBarang> fix_;
    mutable eng::Ref<RaycastMaster> ray_;
    eng::Ref<Gudang> wonLot_;  // the lot being carried home
    float budget_ = 0.0f;      // the highest bid of the auction under way
    float means_ = 0.0f;       // cash it may spend on a lot
    float incomeToday_ = 0.0f;
    bool askedMore_ = false;
    double nextMeal_ = 0.0;
    struct Talk {
        eng::Ref<NpcPembeli> buyer;
        double at = 0.0;
    };
    // Noted by life token, never by address (see Noted.h).
    autoplay::Noted<Talk> talked_;
    autoplay::Noted<bool> tried_;   // loose items already gone for
    autoplay::Noted<bool> worked_;  // loose items already cleaned or repaired, or tried
    autoplay::Noted<int> attempts_;  // thieves swung at, trash swept at, containers opened
    std::function<void()> then_;  // the running step's outcome check
    eng::Ref<eng::SceneObject> rewardSeen_;  // a work panel's reward, given its second to fill
    int wantTool_ = -1;           // the left-hand tool being chosen in the tools panel
    int sweeping_ = 0;            // pieces swept at in this errand
    double nextUpkeep_ = 0.0;     // no sweeping or spraying errand before this
    double nextSkill_ = 0.0;      // no look at the computer's upgrades before this
    std::set<std::string> toolsSeen_;  // the right-hand tools that were in the town
};

}  // namespace lapak
