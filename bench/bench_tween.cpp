// Steps 10,000 concurrent float tweens for one frame, and counts the heap allocations a frame makes.
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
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

void StepTenThousandFloatTweens(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    engine::Runtime::Reset();
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i)
    {
        float* v = &values[static_cast<size_t>(i)];
        // Endless yoyo loops, so that every frame of the run steps all of them.
        engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; },
                                  100.0f + static_cast<float>(i), 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, engine::Tween::LoopType::Yoyo);
    }
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.Step(1.0f / 60.0f); // the first frame starts them all
    runtime.Step(1.0f / 60.0f);

    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state)
    {
        runtime.Step(1.0f / 60.0f);
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    benchmark::DoNotOptimize(values.data());
    state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    engine::Runtime::Reset();
}

BENCHMARK(StepTenThousandFloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
