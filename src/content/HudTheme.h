// The HUD's one look, shared by every panel builder: dark warm glass panels, cream text,
// amber accents.
#pragma once

#include <glm/vec4.hpp>

namespace lapak::theme {

inline const glm::vec4 kPanel{0.11f, 0.09f, 0.07f, 0.78f};
inline const glm::vec4 kCream{1.0f, 0.97f, 0.90f, 1.0f};
inline const glm::vec4 kAmber{1.0f, 0.70f, 0.0f, 1.0f};
inline const glm::vec4 kInk{0.16f, 0.11f, 0.05f, 1.0f};
inline const glm::vec4 kGain{0.49f, 0.84f, 0.50f, 1.0f};
inline const glm::vec4 kLoss{1.0f, 0.42f, 0.37f, 1.0f};
inline const glm::vec4 kShadow{0.05f, 0.04f, 0.03f, 0.85f};
inline constexpr float kRadius = 14.0f;
inline constexpr float kMargin = 24.0f;
inline constexpr float kRightColumn = 280.0f;  // the cash and, under it, the shop's panel

}  // namespace lapak::theme
