#include "tests/fuzz/RecordRoundTrip.h"

#include "game/data/UserStatusResponse.h"

#include "framework/records/UserStatusResponse.h"

// The user status as the game's lobby and the framework read it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    fuzz::CheckRoundTrip<Responses::UserStatusResponse>(text);
    fuzz::CheckRoundTrip<qor::Responses::UserStatusResponse>(text);
    return 0;
}
