// What waking up renews beyond the bed itself: the market news. A small interface, so the bed
// needs nothing more of the news app.
#pragma once

namespace lapak {

class HariBaru {
public:
    virtual ~HariBaru() = default;
    virtual void ResetHari() = 0;
};

}  // namespace lapak
