/*
 * Remembers the latest data-processing options and logs each call, replacing list, country and
 * state together so that they stem from the same call.
 */
#include "engine/sdk/LocalAdDataProcessing.h"

namespace engine::sdk
{

namespace
{
// Quotes each item, so an empty list gives [] while a list with one empty string gives [""].
std::string ListText(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (i > 0)
            out += ", ";
        out += "\"" + items[i] + "\"";
    }
    return out + "]";
}
} // namespace

LocalAdDataProcessing& LocalAdDataProcessing::Instance()
{
    static LocalAdDataProcessing instance;
    return instance;
}

LocalAdDataProcessing::LocalAdDataProcessing() : StandIn("AdDataProcessing") {}

void LocalAdDataProcessing::RestoreDefaults()
{
    RestoreStandIn();
    _options.clear();
    _country.reset();
    _state.reset();
}

void LocalAdDataProcessing::SetDataProcessingOptions(std::vector<std::string> options)
{
    Record("SetDataProcessingOptions", {ListText(options)});
    _options = std::move(options);
    // Codes from an earlier call of the longer overload must not outlive it, so both become unset
    // rather than 0.
    _country.reset();
    _state.reset();
}

void LocalAdDataProcessing::SetDataProcessingOptions(std::vector<std::string> options, int countryCode,
                                                     int stateCode)
{
    Record("SetDataProcessingOptions",
           {ListText(options), std::to_string(countryCode), std::to_string(stateCode)});
    _options = std::move(options);
    _country = countryCode;
    _state = stateCode;
}

} // namespace engine::sdk
