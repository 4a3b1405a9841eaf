// The names the hand and its tools go by: the tags the pickup's tool check reads, the empty
// hand's model, the broom's name (the trash reacts to it) and the hand animation's flags.
#pragma once

namespace lapak {

inline constexpr const char* kTagBroom = "Broom";
inline constexpr const char* kTagAirFresher = "AirFresher";
inline constexpr const char* kTagBat = "Bat";  // also the bat's hand model, which the thief reacts to

inline constexpr const char* kEmptyHand = "hand";
inline constexpr const char* kNamaSapu = "Sapu";

inline constexpr const char* kAnimHide = "Hide";
inline constexpr const char* kAnimSapu = "sapu";
inline constexpr const char* kAnimBat = "tongkat baseball";
// Not one of the hand's flags of old: it presses the can's nozzle while the cloud runs.
inline constexpr const char* kAnimSemprot = "semprot";

}  // namespace lapak
