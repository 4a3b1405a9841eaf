// Plays a conversation in the dialogue panel: the speaker's name, the line revealed letter by
// letter (a click or Space shows it whole, the next one goes on), the choice buttons of a line
// that branches, and the events the conversation names, called through the field registry.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/dialogue/Conversation.h"
#include "engine/ui/Event.h"
#include "engine/ui/Widgets.h"

namespace eng {

class DialoguePanel final : public Component {
    ENG_COMPONENT(DialoguePanel)
public:
    Ref<Text> textNama;          // the speaker's name
    Ref<SceneObject> plateNama;  // hidden for a narration
    Ref<Text> textIsi;           // the line
    Ref<SceneObject> tandaLanjut;  // "go on" mark, shown once the line is whole and has no choices
    RefList<Button> buttonPilihan;  // each with a Text child
    float hurufPerDetik = 45.0f;

    // Starts `c` from its first line (any running one is dropped without its events).
    void start(const Conversation& c);
    // Stops the running conversation without firing anything more.
    void end();
    bool active() const { return active_; }
    // Heard once when a conversation runs to its end (after its end events), not on end().
    Event<> onSelesai;

    // A click or Space: completes the reveal, or goes on from a line without choices.
    void Lanjut();
    // The player picks choice `index` (0-based) of the current line.
    void Pilih(int index);

    const DialogueLine* current() const;
    bool revealed() const;

    void onUpdate() override;
    void describe(Fields& f) override;

private:
    void show(int line);
    void leave(const std::vector<std::string>& events, int next);
    // False when an event ended or replaced the conversation.
    bool fire(const std::vector<std::string>& events, int fromLine);
    void refresh();
    void finish();

    Conversation conv_;
    bool active_ = false;
    int line_ = -1;
    float shown_ = 0.0f;  // letters revealed
    int letters_ = 0;     // letters of the current line
    unsigned generation_ = 0;
    int steps_ = 0;  // lines shown in this conversation: a loop in the data cannot run for ever
};

// Calls a named operation ("Tutorial0.Complete", "Waktu.UpdateHari 0.3") in the scene through
// the field registry. False (and the reason in `why`) when there is no such operation or it
// refused its arguments.
bool callNamedOperation(Scene& scene, const std::string& line, std::string& why);

}  // namespace eng
