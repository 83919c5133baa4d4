// One frame of a tree of 5,000 objects of which 1,000 carry a component that updates.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

namespace
{

class Spinner final : public engine::Component
{
public:
    float angle = 0;

protected:
    // Scaled by the frame time: a step of 1/60 s adds 1.5.
    void Update() override { angle += engine::Time::DeltaTime() * 90.0f; }
};

void BM_StepTree(benchmark::State& state)
{
    engine::Runtime::Reset();
    auto* root = engine::Object::Create("root");
    std::vector<engine::Object*> parents{root};
    for (int i = 1; i < 5000; ++i)
    {
        // Object i hangs under object i / 8, which always exists already: 1 to 7 go under the
        // root, 8 to 15 under object 1, and so on.
        auto* parent = parents[static_cast<size_t>(i / 8)];
        auto* object = engine::Object::Create("o" + std::to_string(i), parent);
        parents.push_back(object);
        // Picks 5, 10 and so on up to 4995, so the updating objects are spread over the tree's
        // levels.
        if (i % 5 == 0)
            object->AddComponent<Spinner>();
    }
    engine::Runtime::Current().Step(1.0f / 60.0f); // Start everything once
    for (auto _ : state)
        engine::Runtime::Current().Step(1.0f / 60.0f);
    engine::Runtime::Reset();
}
BENCHMARK(BM_StepTree)->Unit(benchmark::kMicrosecond);

} // namespace
