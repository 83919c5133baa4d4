// The crossword generator on word lists of 5, 10 and 50 words (one generation per iteration).
#include "game/speedrounds/CrosswordGenerator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

// Words of three to seven letters from a small alphabet, so that most pairs share letters.
std::vector<std::string> Words(std::size_t count)
{
    static const char* kWords[] = {"planet", "plan",  "tap",   "apple", "lane",   "pant",  "ant",   "plate", "petal",
                                   "leap",   "peal",  "tape",  "pelt",  "lapse",  "sepal", "steal", "least", "tales",
                                   "slate",  "stale", "plane", "panel", "penal",  "nap",   "pan",   "tan",   "net",
                                   "ten",    "pen",   "lap",   "pal",   "sap",    "spa",   "asp",   "spat",  "past",
                                   "pats",   "taps",  "spate", "paste", "septal", "palest", "plates", "pastel",
                                   "staple", "planets", "platens", "spanel", "lanes", "elans"};
    std::vector<std::string> words;
    for (std::size_t i = 0; i < count; ++i)
        words.emplace_back(kWords[i % (sizeof kWords / sizeof kWords[0])]);
    return words;
}

void BM_GenerateCrossword(benchmark::State& state)
{
    const std::vector<std::string> words = Words(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        Crossword::Crossword crossword = Crossword::CrosswordGenerator::GenerateCrossword(words);
        benchmark::DoNotOptimize(crossword.Words().size());
    }
}
BENCHMARK(BM_GenerateCrossword)->Arg(5)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
