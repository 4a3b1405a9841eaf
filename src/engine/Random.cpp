#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& s : state_) s = splitmix(x);
    scripted_.clear();
}

// xoshiro256**: the same numbers on every platform and compiler.
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

bool Random::takeScripted(double& v) {
    if (scripted_.empty()) return false;
    v = scripted_.front();
    scripted_.pop_front();
    return true;
}

int Random::range(int a, int b) {
    double v;
    // An empty range is still a draw: a scripted value is used up, so the queue stays in step.
    if (takeScripted(v)) {
        if (b <= a || std::isnan(v)) return a;
        return static_cast<int>(std::clamp(std::round(v), static_cast<double>(a), static_cast<double>(b) - 1.0));
    }
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(next() % span));
}

float Random::range(float a, float b) {
    double v;
    if (takeScripted(v)) return static_cast<float>(v);
    if (b < a) std::swap(a, b);
    return a + (b - a) * value();
}

float Random::value() {
    double v;
    if (takeScripted(v)) return static_cast<float>(v);
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
    const std::uint32_t bits = static_cast<std::uint32_t>(next() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

}  // namespace eng
