// The hand item controller as the first-person controller sees it: its hand animation takes
// the "Hide" flag that lowers the hand model while a wall is close ahead.
#pragma once

namespace lapak {

class HandAnimation {
public:
    virtual ~HandAnimation() = default;
    virtual void SetHide(bool hide) = 0;
};

}  // namespace lapak
