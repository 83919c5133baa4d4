#pragma once

#include <string>
#include <vector>

namespace engine::sdk
{

// A further ad network's SDK, used only for its data-processing options (limited data use for users
// who opted out of the sale of their data).
class IAdDataProcessing
{
public:
    virtual ~IAdDataProcessing() = default;

    virtual void SetDataProcessingOptions(std::vector<std::string> options) = 0;
    virtual void SetDataProcessingOptions(std::vector<std::string> options, int countryCode,
                                          int stateCode) = 0;
};

} // namespace engine::sdk
