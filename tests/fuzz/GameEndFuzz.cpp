#include "tests/fuzz/RecordRoundTrip.h"

#include "game/data/GameEndResponse.h"

// The server's answer to a finished game.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::CheckRoundTrip<Responses::GameEndResponse>(fuzz::Text(data, size));
    return 0;
}
