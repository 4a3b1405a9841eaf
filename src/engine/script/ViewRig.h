// The hook through which the script driver turns a first-person view. A component on the player
// that keeps its own record of where the view points (a pitch it clamps and writes back every
// frame, say) implements it, so a scripted turn is not undone on the next frame. Without one the
// driver turns the player object and the camera's node directly.
#pragma once

namespace eng {

class ViewRig {
public:
    virtual ~ViewRig() = default;

    // Turns the body to `yawDegrees` about world up (0 faces -Z; positive turns left, as the
    // Y of Transform::eulerAngles) and the head to `pitchDegrees` (positive looks up). The rig
    // updates its own state to match and may clamp the pitch to its limit.
    virtual void setView(float yawDegrees, float pitchDegrees) = 0;
};

}  // namespace eng
