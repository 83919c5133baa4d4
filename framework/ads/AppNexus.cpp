/*
 * Sends every plug-in call through one private helper that records the first use and passes the
 * texts to the Java bridge. Showing an ad first checks that the placement is a number, and a bad
 * one ends in the hub's failure event. Requesting an ad stays on the C++ side and goes to
 * AppNexusManager, which also raises the plug-in's answers as events.
 */
#include "framework/ads/AppNexus.h"

#include "framework/ads/AppNexusManager.h"
#include "framework/core/Qor.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/sdk/Services.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace qor::Objects::Controllers::AppNexus
{

VOR_REGISTER_STATICS("qor::Objects::Controllers::AppNexus::AppNexus", engine::StaticState::Layer::Framework,
                     &AppNexus::ResetStatics)

bool AppNexus::IsPlacementNumber(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The cast matters: isspace is undefined for a negative char.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    // from_chars accepts a minus but no plus, so the plus is stepped over here.
    if (begin < end && text[begin] == '+')
        ++begin;
    if (begin == end)
        return false;
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    // Both tests are needed: "2147483648" sets ec, while "12a" parses 12 but stops before the end.
    // " +42 " passes.
    return ec == std::errc() && ptr == text.data() + end;
}

void AppNexus::ResetStatics()
{
    _clsAppNexus = false;
}

void AppNexus::Call(const char* method, std::vector<std::string> args)
{
    _clsAppNexus = true;
    engine::sdk::Services::JavaBridge().CallStatic(kPluginClass, method, std::move(args));
}

void AppNexus::InitBridge(const std::string& gameObjectName)
{
    Call("InitBridge", {gameObjectName});
}

void AppNexus::UpdateUserData(const std::string& gmt, const std::string& age, const std::string& gender,
                              const std::string& segment)
{
    // The account id stays out of the log.
    engine::Log::Info("UpdateUserData: " + std::string(gmt.empty() ? "" : "***") + " / " + age + " / " + gender +
                      " / " + segment);
    Call("UpdateUserData", {gmt, age, gender, segment});
}

void AppNexus::ShowBannerAd(const std::string& placementId)
{
    if (!IsPlacementNumber(placementId))
    {
        engine::Log::Error("Failed to parse placement ID as integer.");
        Qor::AdFailedEvent.Invoke();
        return;
    }
    // The text goes on as given, blanks and sign included.
    Call("ShowBannerAd", {placementId});
}

void AppNexus::RequestBannerAd(const std::string& placementId)
{
    AppNexusManager::GetInstance()->AndroidRequest(placementId);
}

} // namespace qor::Objects::Controllers::AppNexus
