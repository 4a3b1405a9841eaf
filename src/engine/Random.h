// The one seedable random source, with the game's conventions:
// range(int a, int b) is a..b-1, range(float a, float b) is a..b inclusive, value() is 0..1 inclusive.
// Tests can queue the next draws to hit exact edge values.
#pragma once

#include <cstdint>
#include <deque>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    int range(int a, int b);          // a <= r < b; a when b <= a
    float range(float a, float b);    // a <= r <= b
    float value();                    // 0 <= r <= 1

    // The next draws return these values as they stand (int draws take them as integers,
    // clamped to their range), in order, before the generator is used again.
    void queue(double v) { scripted_.push_back(v); }
    void clearQueue() { scripted_.clear(); }
    std::size_t queued() const { return scripted_.size(); }

private:
    std::uint64_t next();
    bool takeScripted(double& v);
    std::uint64_t seed_ = 1;
    std::uint64_t state_[4] = {};
    std::deque<double> scripted_;
};

}  // namespace eng
