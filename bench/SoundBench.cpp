// Start-up cost of the game's sounds: every cue clip and both music loops are synthesised
// when the game starts, so this is time the player waits.
#include <benchmark/benchmark.h>

#include "content/SoundBank.h"

namespace {

void BM_MakeCueClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lapak::makeCueClips());
    state.SetLabel("15 cues");
}
BENCHMARK(BM_MakeCueClips)->Unit(benchmark::kMillisecond);

void BM_MakeMusicTracks(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lapak::makeMusicTracks());
    state.SetLabel("2 loops");
}
BENCHMARK(BM_MakeMusicTracks)->Unit(benchmark::kMillisecond);

void BM_MakeAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(lapak::makeCueClips());
        benchmark::DoNotOptimize(lapak::makeMusicTracks());
    }
    state.SetLabel("everything made at start");
}
BENCHMARK(BM_MakeAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace
