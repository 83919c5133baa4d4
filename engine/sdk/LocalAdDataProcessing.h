#pragma once

#include "engine/sdk/IAdDataProcessing.h"
#include "engine/sdk/StandIn.h"

#include <optional>

namespace engine::sdk
{

// Local stand-in of the data-processing options: remembers the latest options.
class LocalAdDataProcessing final : public IAdDataProcessing, public StandIn
{
public:
    static LocalAdDataProcessing& Instance();

    LocalAdDataProcessing();

    void SetDataProcessingOptions(std::vector<std::string> options) override;
    void SetDataProcessingOptions(std::vector<std::string> options, int countryCode, int stateCode) override;

    const std::vector<std::string>& Options() const { return _options; }
    // Set only by the overload with codes.
    std::optional<int> CountryCode() const { return _country; }
    std::optional<int> StateCode() const { return _state; }

    void RestoreDefaults();

private:
    std::vector<std::string> _options;
    std::optional<int> _country;
    std::optional<int> _state;
};

} // namespace engine::sdk
