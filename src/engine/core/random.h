#pragma once
/// The one source of chance. Its seed can be set, so that a run repeats exactly.

#include <cstdint>
#include <random>

namespace vesk {

class Random {
public:
    static Random& main();

    void seed(std::uint64_t seed) { engine_.seed(seed); }
    /// Uniform in [min, max).
    float range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(engine_); }
    /// Uniform in [min, max].
    int range(int min, int max) { return std::uniform_int_distribution<int>(min, max)(engine_); }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_{1};
};

}  // namespace vesk
