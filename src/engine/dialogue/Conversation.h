// A conversation of the dialogue kit: lines with their speakers, choices that branch, and the
// events (named operations such as "Tutorial0.Complete") fired as the player goes on. Loaded
// from JSON; a broken file falls back to a conversation the caller supplies, so a bad file can
// never leave the player in a panel with no way on.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct DialogueChoice {
    std::string text;
    int next = -1;  // index of the line it leads to; -1 ends the conversation
    std::vector<std::string> events;
};

struct DialogueLine {
    std::string id;
    std::string speaker;  // empty: a narration
    std::string text;
    int next = -1;  // after a line without choices; -1 ends the conversation
    std::vector<DialogueChoice> choices;
    std::vector<std::string> events;  // fired when the player goes on from this line
    int sourceLine = 0;               // where the line stands in its file (for the log)
};

struct Conversation {
    std::string file;  // where it came from, for the developer log
    std::vector<DialogueLine> lines;
    int start = 0;
    std::vector<std::string> endEvents;  // fired when the conversation runs to its end
    bool empty() const { return lines.empty(); }
};

// Bounds on what a file may hold; longer texts are cut and further entries dropped, both logged.
inline constexpr int kMaxDialogueLines = 200;
inline constexpr int kMaxDialogueChoices = 4;
inline constexpr int kMaxDialogueEvents = 8;
inline constexpr std::size_t kMaxDialogueText = 600;

// Reads a conversation from JSON text. `file` names it in the log. False (with every problem
// in the developer log) when the text is no usable conversation.
bool parseConversation(const std::string& text, const std::string& file, Conversation& out);
// Reads the file; on any failure logs it and returns `fallback`, named after the file.
Conversation loadConversation(const std::string& path, Conversation fallback);

}  // namespace eng
