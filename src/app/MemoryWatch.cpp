/*
 * Tells whether a long run keeps growing in memory or live objects, by comparing its mornings.
 * Each morning's figures come in through morning(), which updates the stored baseline, latest and
 * peak values and returns a log line. flat() and verdict() only read those values, so until a
 * morning has counted the first answers true and the second an empty string.
 */
#include "app/MemoryWatch.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace lapak {

std::string MemoryWatch::morning(const MorningFigures& f) {
    // Earlier mornings still get their line but leave the baseline alone.
    if (f.day >= kFromDay) {
        if (!first_) first_ = f;
        last_ = f;
        // The peak goes by the rest of the objects alone, and a tie keeps the earlier morning. It
        // is set along with first_, so testing first_ is enough before reading it.
        if (!peak_ || f.live.rest() > peak_->live.rest()) peak_ = f;
        ownMax_ = std::max(ownMax_, f.memory.anonymousMb);
        thingsMax_ = std::max(thingsMax_, f.live.things);
    }
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "morning of day %d: %.1f MB (%.1f MB its own, heap %.1f MB in use), %zu objects (%zu the goods and trash, %zu the "
                  "rest), %zu routines, %d tweens, %zu calls, %zu listeners",
                  f.day, f.memory.residentMb, f.memory.anonymousMb, f.memory.heapMb, f.live.objects, f.live.things, f.live.rest(),
                  f.live.routines, f.live.tweens, f.live.delayedCalls, f.live.listeners);
    return buf;
}

bool MemoryWatch::flat() const {
    if (!first_) return true;
    const LiveCounts& a = first_->live;
    const LiveCounts& b = last_->live;
    const std::size_t moreThings = thingsMax_ > a.things ? thingsMax_ - a.things : 0;
    // Extra goods earn extra room: with 200 things at the baseline and 260 at most, 60 times
    // kMbPerThing is added to the slack.
    const double ownRoom = kSlackMb + kMbPerThing * static_cast<double>(moreThings);
    // Objects and memory are judged at their highest, with slack; the other counts only on the
    // last morning, with none, so a rise that has gone back by then passes.
    return peak_->live.rest() <= a.rest() + kSlackObjects && b.routines <= a.routines && b.tweens <= a.tweens &&
           b.delayedCalls <= a.delayedCalls && b.listeners <= a.listeners && ownMax_ <= first_->memory.anonymousMb + ownRoom;
}

std::string MemoryWatch::verdict() const {
    if (!first_) return {};
    const MorningFigures& a = *first_;
    const MorningFigures& b = *last_;
    char buf[480];
    std::snprintf(buf, sizeof buf,
                  "from the morning of day %d to that of day %d: %s; its own %.1f -> %.1f MB (%.1f at most; resident %.1f -> %.1f, "
                  "heap %.1f -> %.1f), the rest of the objects %zu -> %zu (%zu at most), the goods and trash %zu -> %zu, routines "
                  "%zu -> %zu, tweens %d -> %d, calls %zu -> %zu, listeners %zu -> %zu",
                  a.day, b.day, flat() ? "flat" : "GREW", a.memory.anonymousMb, b.memory.anonymousMb, ownMax_, a.memory.residentMb,
                  b.memory.residentMb, a.memory.heapMb, b.memory.heapMb, a.live.rest(), b.live.rest(), peak_->live.rest(), a.live.things,
                  b.live.things, a.live.routines, b.live.routines, a.live.tweens, b.live.tweens, a.live.delayedCalls, b.live.delayedCalls,
                  a.live.listeners, b.live.listeners);
    std::string out = buf;
    // What there was more of on the busiest morning: where to look first.
    std::vector<std::pair<std::size_t, std::string>> grew;
    for (const auto& [name, n] : peak_->live.restByName) {
        const auto was = a.live.restByName.find(name);
        // A kind absent from the baseline counts from 0; 9 then 12 gives +3.
        const std::size_t before = was == a.live.restByName.end() ? 0 : was->second;
        if (n > before) grew.emplace_back(n - before, name);
    }
    // Equal growth is ordered by name, which keeps the report's order fixed.
    std::sort(grew.begin(), grew.end(),
              [](const auto& x, const auto& y) { return x.first != y.first ? x.first > y.first : x.second < y.second; });
    for (std::size_t i = 0; i < grew.size() && i < kKindsShown; ++i)
        out += (i == 0 ? "; more of: " : ", ") + grew[i].second + " +" + std::to_string(grew[i].first);
    return out;
}

}  // namespace lapak
