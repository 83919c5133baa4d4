#pragma once

// What the fuzz targets share: the libFuzzer entry point and a check that stops the run with a
// message, so that a broken property is a finding just as a crash is.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz
{

[[noreturn]] inline void Failed(const char* condition, const char* file, int line, std::string_view why)
{
    std::fprintf(stderr, "%s:%d: property failed: %s (%.*s)\n", file, line, condition, static_cast<int>(why.size()),
                 why.data());
    std::abort();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz

#define FUZZ_CHECK(condition, why)                                                                                     \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
            ::fuzz::Failed(#condition, __FILE__, __LINE__, (why));                                                     \
    } while (false)
