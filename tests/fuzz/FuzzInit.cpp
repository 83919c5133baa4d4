// Set-up shared by every fuzz target, run once before the first input (by libFuzzer, or by the
// replay program): the engine log is silenced, so that millions of warnings about bad input do not
// drown a finding's report.

#include "tests/fuzz/FuzzCheck.h"

#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    return 0;
}
