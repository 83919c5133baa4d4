// Steps 1k, 10k and 100k concurrent float tweens, one frame a round, beside the tweeny library doing
// the same work in the same process (same ease, same durations, endless yoyo, a step callback that
// stores the value). The two sides alternate round by round; each reports the median of its rounds,
// and the last lines give the ratio of the medians at each size. Also counts the heap allocations of
// the engine's frames.
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

#include <tweeny/tweeny.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

namespace
{
std::atomic<long long> g_allocations{0};
}

// A counting replacement of the global allocator. GCC sees malloc behind `new` and free behind
// `delete` once they are inlined and warns about a mismatch that is not one here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace
{

using Clock = std::chrono::steady_clock;

struct Medians
{
    double engine = 0;
    double tweeny = 0;
};
std::map<int, Medians> g_medians;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

float Duration(int i) { return 1.0f + static_cast<float>(i % 7) * 0.1f; }

void FloatTweensBesideTweeny(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    engine::Runtime::Reset();
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i)
    {
        float* v = &values[static_cast<size_t>(i)];
        // Endless yoyo loops, so that every frame of the run steps all of them.
        engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 100.0f + static_cast<float>(i),
                                  Duration(i))
            .SetLoops(-1, engine::Tween::LoopType::Yoyo);
    }
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.Step(1.0f / 60.0f); // the first frame starts them all
    runtime.Step(1.0f / 60.0f);

    // tweeny counts in whole milliseconds: a frame of 17 ms, durations in ms. A yoyo turns round at
    // either end from its step callback.
    std::vector<float> others(static_cast<size_t>(count), 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        float* v = &others[static_cast<size_t>(i)];
        tweens.push_back(tweeny::from(0.0f)
                             .to(100.0f + static_cast<float>(i))
                             .during(static_cast<int>(Duration(i) * 1000))
                             .via(tweeny::easing::quadraticOut));
        tweens.back().onStep([v](tweeny::tween<float>& t, float x) {
            *v = x;
            if (t.progress() >= 1.0f)
                t.backward();
            else if (t.progress() <= 0.0f)
                t.forward();
            return false;
        });
    }

    std::vector<double> engineRounds, tweenyRounds;
    long long frames = 0;
    long long allocations = 0;
    for (auto _ : state)
    {
        const long long before = g_allocations.load();
        const auto a = Clock::now();
        runtime.Step(1.0f / 60.0f);
        const auto b = Clock::now();
        allocations += g_allocations.load() - before;
        for (auto& t : tweens)
            t.step(17);
        const auto c = Clock::now();
        ++frames;
        const double engineSeconds = std::chrono::duration<double>(b - a).count();
        engineRounds.push_back(engineSeconds);
        tweenyRounds.push_back(std::chrono::duration<double>(c - b).count());
        state.SetIterationTime(engineSeconds);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(others.data());
    const Medians medians{Median(engineRounds), Median(tweenyRounds)};
    g_medians[count] = medians;
    state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
    state.counters["tweeny_us"] = medians.tweeny * 1e6;
    state.counters["engine_us"] = medians.engine * 1e6;
    state.counters["ratio"] = medians.tweeny > 0 ? medians.engine / medians.tweeny : 0;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    engine::Runtime::Reset();
}

BENCHMARK(FloatTweensBesideTweeny)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [count, m] : g_medians)
        std::printf("tweens %d: engine %.1f us, tweeny %.1f us, ratio %.3f\n", count, m.engine * 1e6, m.tweeny * 1e6,
                    m.tweeny > 0 ? m.engine / m.tweeny : 0.0);
    return 0;
}
