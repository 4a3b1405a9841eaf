/*
 * Plays one conversation at a time, kept as a copy in conv_ with the shown line's index in line_.
 * show() sets up a line, onUpdate() reveals it over the frames, and Lanjut() or Pilih() fires its
 * events and moves on through leave(), which shows the next line or calls finish(). Events may
 * call back into the panel, so start() and end() raise generation_; fire() compares it after each
 * event and returns false when it changed, and its callers then stop at once.
 */
#include "engine/dialogue/DialoguePanel.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/script/ScriptPath.h"

namespace eng {

namespace {

// A conversation whose data leads round in circles still ends after this many lines.
constexpr int kMaxStepsPerConversation = 1000;

// Counts the bytes that begin a UTF-8 letter and skips continuation bytes (10xxxxxx), so a
// two-byte letter counts once.
int countLetters(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Stops at the byte where letter n + 1 begins, so a letter of several bytes is kept or left out
// whole. With n at or above the letter count the loop runs out and the whole text comes back.
std::string firstLetters(const std::string& s, int n) {
    std::size_t i = 0;
    int seen = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == n) break;
            ++seen;
        }
    }
    return s.substr(0, i);
}

void setActive(SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

// Splits at white space: "Waktu.UpdateHari 0.3" gives the name and one argument, "0.3", so no
// argument can hold a space. A std::exception thrown by the operation becomes the reason in `why`
// and does not reach the caller.
bool callNamedOperation(Scene& scene, const std::string& line, std::string& why) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    script::PathSpec parsed;
    if (!script::parsePath(name, parsed, why)) return false;
    const script::OpResolution r = script::resolveOp(scene, parsed);
    if (r.owner.status != script::Resolution::Found) {
        why = r.owner.why.empty() ? "nothing in the scene is " + name : r.owner.why;
        return false;
    }
    if (!r.op) {
        why = "no operation " + name;
        return false;
    }
    try {
        r.op->fn(Args(std::move(args)));
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
    return true;
}

void DialoguePanel::start(const Conversation& c) {
    ++generation_;
    conv_ = c;
    steps_ = 0;
    active_ = true;
    if (conv_.empty()) {
        devlog().warn("conversation " + conv_.file + ": has no lines; it ends at once");
        finish();
        return;
    }
    show(std::clamp(conv_.start, 0, static_cast<int>(conv_.lines.size()) - 1));
}

void DialoguePanel::end() {
    ++generation_;
    active_ = false;
    line_ = -1;
}

const DialogueLine* DialoguePanel::current() const {
    if (!active_ || line_ < 0 || line_ >= static_cast<int>(conv_.lines.size())) return nullptr;
    return &conv_.lines[static_cast<std::size_t>(line_)];
}

bool DialoguePanel::revealed() const { return shown_ >= static_cast<float>(letters_); }

void DialoguePanel::show(int line) {
    // start() sets the count to 0, so 1000 lines are shown and the 1001st call ends the
    // conversation.
    if (++steps_ > kMaxStepsPerConversation) {
        devlog().warn("conversation " + conv_.file + ": more than " + std::to_string(kMaxStepsPerConversation) +
                      " lines shown; it is ended");
        finish();
        return;
    }
    line_ = line;
    const DialogueLine& l = conv_.lines[static_cast<std::size_t>(line)];
    letters_ = countLetters(l.text);
    shown_ = 0.0f;
    if (textNama) textNama->text = l.speaker;
    setActive(plateNama.get(), !l.speaker.empty());
    refresh();
}

void DialoguePanel::refresh() {
    const DialogueLine* l = current();
    const bool whole = l && revealed();
    if (textIsi) textIsi->text = l ? (whole ? l->text : firstLetters(l->text, static_cast<int>(shown_))) : std::string();
    setActive(tandaLanjut.get(), whole && l->choices.empty());
    for (std::size_t i = 0; i < buttonPilihan.size(); ++i) {
        Button* b = buttonPilihan[i];
        if (!b) continue;
        const bool on = whole && i < l->choices.size();
        setActive(&b->object(), on);
        if (!on) continue;
        if (auto* t = b->object().getInChildren<Text>(true)) t->text = l->choices[i].text;
    }
}

void DialoguePanel::Lanjut() {
    const DialogueLine* l = current();
    if (!l) return;
    if (!revealed()) {
        shown_ = static_cast<float>(letters_);
        refresh();
        return;
    }
    if (!l->choices.empty()) return;  // a choice must be picked
    leave(l->events, l->next);
}

void DialoguePanel::Pilih(int index) {
    const DialogueLine* l = current();
    if (!l || !revealed() || index < 0 || index >= static_cast<int>(l->choices.size())) return;
    // Copies, because an event of the line may replace conv_ and leave l dangling. The line's own
    // events go first, then those of the choice.
    const DialogueChoice choice = l->choices[static_cast<std::size_t>(index)];
    const std::vector<std::string> lineEvents = l->events;
    if (!fire(lineEvents, line_)) return;
    leave(choice.events, choice.next);
}

void DialoguePanel::leave(const std::vector<std::string>& events, int next) {
    // On false another conversation may already be on show, so nothing after this may touch line_
    // or the panel.
    if (!fire(events, line_)) return;
    if (next < 0 || next >= static_cast<int>(conv_.lines.size())) {
        finish();
        return;
    }
    show(next);
}

bool DialoguePanel::fire(const std::vector<std::string>& events, int fromLine) {
    const unsigned gen = generation_;
    // A copy: an event may start another conversation over this one.
    const std::vector<std::string> list = events;
    // The place is put together before the loop, since an event that replaces conv_ would leave l
    // dangling.
    const std::string file = conv_.file;
    const DialogueLine* l = fromLine >= 0 && fromLine < static_cast<int>(conv_.lines.size())
                                ? &conv_.lines[static_cast<std::size_t>(fromLine)]
                                : nullptr;
    const std::string place = l ? file + (l->sourceLine > 0 ? ":" + std::to_string(l->sourceLine) : "") + " (line \"" + l->id + "\")"
                                : file + " (its end)";
    for (const std::string& e : list) {
        std::string why;
        if (!callNamedOperation(scene(), e, why))
            devlog().warn("conversation " + place + ": event \"" + e + "\" failed: " + why + "; skipped");
        if (gen != generation_) return false;
    }
    return true;
}

void DialoguePanel::finish() {
    const unsigned gen = generation_;
    const std::vector<std::string> events = conv_.endEvents;
    // With line_ at -1 current() is null, so clicks during the end events do nothing, while
    // active_ stays true until they are done.
    line_ = -1;
    refresh();
    if (!fire(events, -1)) return;
    if (gen != generation_) return;
    // Cleared before the call, so a listener may start the next conversation without having
    // active_ reset behind it.
    active_ = false;
    onSelesai.invoke();
}

void DialoguePanel::onUpdate() {
    const DialogueLine* l = current();
    if (!l) return;
    if (!revealed()) {
        // shown_ keeps fractions: at 45 letters a second a frame of 0.02 s adds 0.9, and refresh()
        // drops the part after the point. The cap at letters_ is the value at which revealed()
        // turns true.
        shown_ = std::min(static_cast<float>(letters_), shown_ + hurufPerDetik * scene().time().deltaTime);
        refresh();
    }
    if (scene().input().keyDown("Space")) Lanjut();
}

void DialoguePanel::describe(Fields& f) {
    f.value("textNama", textNama).runtime();
    f.value("plateNama", plateNama).runtime();
    f.value("textIsi", textIsi).runtime();
    f.value("tandaLanjut", tandaLanjut).runtime();
    f.value("buttonPilihan", buttonPilihan).runtime();
    f.value("hurufPerDetik", hurufPerDetik).range(5.0, 400.0);
    f.prop<bool>("aktif", [this] { return active_; }).runtime();
    // Empty when no line is on show, as during the end events, when "aktif" is still true.
    f.prop<std::string>("garis", [this] { return current() ? current()->id : std::string(); }).runtime();
    f.prop<bool>("utuh", [this] { return current() && revealed(); }).runtime();
    f.op("Lanjut", this, &DialoguePanel::Lanjut);
    f.op("Pilih", this, &DialoguePanel::Pilih);
}

}  // namespace eng
