#include "tests/fuzz/FuzzCheck.h"

#include "engine/regex/Idn.h"

// A name that converts is ASCII within the DNS limits, and converts to itself again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto result = engine::Idn::ToAscii(fuzz::Text(data, size));
    if (!result.ok)
        return 0;
    FUZZ_CHECK(!result.value.empty() && result.value.size() <= 254, "length of a converted name");
    for (const char c : result.value)
        FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80, "a converted name is not ASCII");
    const auto again = engine::Idn::ToAscii(result.value);
    FUZZ_CHECK(again.ok && again.value == result.value, "converting is not stable");
    return 0;
}
