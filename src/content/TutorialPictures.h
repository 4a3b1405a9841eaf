// The tutorial panel's moving pictures: a short loop of four drawings per step, painted in code.
#pragma once

namespace lapak {

// Registers the frames ("tutor_<clip>_<i>") and the shop still shown for an unknown clip.
void addTutorialPictures();
// The clip that shows step `step` (0..15).
const char* tutorialClip(int step);

}  // namespace lapak
