// What the hand will show and which tool it holds. The hand models and the tools come later;
// the pickup side keeps its references to them through these and calls nothing yet.
#pragma once

namespace lapak {

// Shows the hand model named like the object in hand (the empty "hand" when none).
class HandView {
public:
    virtual ~HandView() = default;
};

// Told which tool is in hand, with its wear.
class HandTool {
public:
    virtual ~HandTool() = default;
};

}  // namespace lapak
