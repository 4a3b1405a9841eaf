#include "game/core/Waktu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {
// Whole numbers for the label; a value that is not a number shows as 0 rather than
// reaching an undefined conversion.
int wholeNumber(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -99.0f, 99.0f));
}

// The day count stops at the largest day rather than wrapping round to a negative one.
int nextDay(int hari) { return hari < std::numeric_limits<int>::max() ? hari + 1 : hari; }

// A time of day from before midnight (a negative fraction) is that time of the day before:
// -0.1 is 21:36. A value that is not a number restarts the day at midnight.
float intoTheDay(float jamFloat) {
    if (!std::isfinite(jamFloat)) return 0.0f;
    if (jamFloat >= 0.0f) return jamFloat;
    const float wrapped = jamFloat - std::floor(jamFloat);
    return wrapped < 1.0f ? wrapped : 0.0f;  // a tiny negative rounds up to a whole day
}
}  // namespace

std::string Waktu::clockText(int hour, int minute) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    return buf;
}

void Waktu::showDay() {
    if (textHari && gameVariable) textHari->text = "H" + std::to_string(gameVariable->hari);
}

void Waktu::UpdateHari(float value) {
    if (!gameVariable) return;
    gameVariable->jamFloat = value;
    gameVariable->hari = nextDay(gameVariable->hari);
    showDay();
}

void Waktu::onStart() {
    if (!gameVariable) {
        eng::devlog().warn("Waktu on '" + object().name + "' has no gameVariable; the clock stays off");
        return;
    }
    // A loaded game resumes at the whole hour it was saved in.
    gameVariable->jamFloat = gameVariable->jam * ONEHOURLENGTH;
    _fStartingHour = gameVariable->jamFloat;
    showDay();
}

void Waktu::applyHourBand(float hour) {
    eng::MaterialPtr look = malam;
    float intensity = 0.0f;
    // Tested in this order: hour 17 is caught by the daytime band, so evening shows at 18 only.
    if (hour >= 6 && hour < 8) {
        look = pagi;
        intensity = 0.5f;
    } else if (hour >= 8 && hour < 18) {
        look = siang;
        intensity = 1.0f;
    } else if (hour >= 17 && hour < 19) {
        look = sore;
        intensity = 0.5f;
    }
    if (meshRenderer) meshRenderer->materials = std::vector<eng::MaterialPtr>{look};
    if (dir) dir->intensity = intensity;
}

void Waktu::onUpdate() {
    GameVariable* gv = gameVariable.get();
    if (!gv || !gv->waktu) return;
    if (tutorialManager && tutorialManager->belomComplete) return;

    // A day length of zero or less would make the time of day meaningless: time stands still.
    if (_fSecondInAFullDay > 0.0f) gv->jamFloat += scene().time().deltaTime / _fSecondInAFullDay;
    gv->jamFloat = intoTheDay(gv->jamFloat);

    // Whole minutes of the day, read with a hair of slack: a fraction like 0.5 + 0.025 is stored
    // a few millionths of a minute short, and a plain floor would show 12:35 for 12:36.
    const double minutes =
        std::min(1439.0, std::floor(double(std::fmod(gv->jamFloat, 1.0f)) * 1440.0 + 1e-3));
    gv->jam = float(std::floor(minutes / 60.0));
    menit = float(std::fmod(minutes, 60.0));
    if (textWaktu) textWaktu->text = clockText(wholeNumber(gv->jam), wholeNumber(menit));

    if (gv->jamFloat >= 1.0f) {
        gv->jamFloat = 0.0f;  // the overshoot past midnight is dropped
        gv->hari = nextDay(gv->hari);
        showDay();
    }

    applyHourBand(gv->jam);

    // Every frame, so a shop opened again after hours closes at once until midnight.
    if (gv->jam >= gv->batasJamKerja && gv->bukaToko) gv->bukaToko = false;
}

void Waktu::describe(eng::Fields& f) {
    f.wired("tutorialManager", tutorialManager);
    f.wired("gameVariable", gameVariable);
    f.value("textWaktu", textWaktu);
    f.value("textHari", textHari);
    f.value("meshRenderer", meshRenderer);
    f.value("pagi", pagi);
    f.value("siang", siang);
    f.value("sore", sore);
    f.value("malam", malam);
    f.value("dir", dir);
    f.value("_fSecondInAFullDay", _fSecondInAFullDay);
    f.prop<float>("ONEHOURLENGTH", [] { return ONEHOURLENGTH; });
    f.value("_fStartingHour", _fStartingHour);
    f.value("menit", menit);
    f.op("UpdateHari", this, &Waktu::UpdateHari);
}

}  // namespace lapak
