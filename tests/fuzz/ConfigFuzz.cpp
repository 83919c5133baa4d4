/*
 * Passes the same input through the shared round-trip check for two separate record types, so one
 * corpus exercises both kinds of configuration.
 */
#include "tests/fuzz/RecordRoundTrip.h"

#include "game/data/ConfigResponse.h"

#include "framework/records/GetAppServicesConfigResponse.h"

// The game's remote configuration and the framework's.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    fuzz::CheckRoundTrip<Responses::ConfigResponse>(text);
    fuzz::CheckRoundTrip<qor::Responses::GetAppServicesConfigResponse>(text);
    return 0;
}
