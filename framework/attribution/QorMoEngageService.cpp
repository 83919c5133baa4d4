/*
 * Converts event properties and user attributes to the types the engagement SDK takes and passes
 * them on. Both paths drop null values and run the rest through Typed, so they share one rule for
 * wide integers. Events leave as one property list together with the promo fields held by Qor;
 * attributes leave one by one, gender and first name through their own setters. Nothing is kept
 * here between calls.
 */
#include "framework/attribution/QorMoEngageService.h"

#include "framework/core/Qor.h"

#include "engine/core/AsciiCase.h"
#include "engine/sdk/Services.h"

#include <limits>

namespace qor
{

namespace
{

bool IsNull(const engine::sdk::Value& value)
{
    return std::holds_alternative<std::monostate>(value);
}

// The SDK takes 32-bit integers; a wider value goes as a double so nothing is cut off.
engine::sdk::Value Typed(const engine::sdk::Value& value)
{
    if (const auto* i = std::get_if<std::int64_t>(&value))
    {
        // 3000000000 is above the 32-bit maximum of 2147483647 and becomes the double
        // 3000000000.0, while 42 stays an integer.
        if (*i < std::numeric_limits<std::int32_t>::min() || *i > std::numeric_limits<std::int32_t>::max())
            return static_cast<double>(*i);
        return *i;
    }
    if (std::holds_alternative<bool>(value) || std::holds_alternative<double>(value))
        return value;
    return engine::sdk::ValueText(value);
}

} // namespace

void QorMoEngageService::TrackEvent(const std::string& eventName, const engine::sdk::Properties& properties)
{
    engine::sdk::Services::CustomerEngagement().TrackEvent(eventName, ConvertToPropertiesForTrackEvent(properties));
}

engine::sdk::Properties QorMoEngageService::ConvertToPropertiesForTrackEvent(const engine::sdk::Properties& properties)
{
    engine::sdk::Properties typed;
    for (const auto& [key, value] : properties)
        if (!IsNull(value))
            typed.push_back({key, Typed(value)});
    // Read from Qor at the moment of sending; an empty source or campaign adds no property.
    if (!Qor::PromoSource.empty())
        engine::sdk::SetValue(typed, "PromoSource", engine::ToLowerAscii(Qor::PromoSource));
    if (!Qor::PromoCampaign.empty())
        engine::sdk::SetValue(typed, "PromoCampaign", engine::ToLowerAscii(Qor::PromoCampaign));
    return typed;
}

void QorMoEngageService::ConvertAndTrackUserAttributes(const engine::sdk::Properties& attributes)
{
    using Gender = engine::sdk::ICustomerEngagement::Gender;
    auto& sdk = engine::sdk::Services::CustomerEngagement();
    for (const auto& [key, value] : attributes)
    {
        if (IsNull(value))
            continue;
        const std::string lowerKey = engine::ToLowerAscii(key);
        if (lowerKey.find("gender") != std::string::npos)
        {
            // The whole value decides; anything but these four leaves the gender unset.
            const std::string gender = engine::ToLowerAscii(engine::sdk::ValueText(value));
            if (gender == "male" || gender == "m")
                sdk.SetGender(Gender::Male);
            else if (gender == "female" || gender == "f")
                sdk.SetGender(Gender::Female);
            // Skips the typed setters below even when no gender was set, so the raw value does not
            // go out as an ordinary attribute.
            continue;
        }
        if (lowerKey.find("firstname") != std::string::npos)
        {
            sdk.SetFirstName(engine::sdk::ValueText(value));
            continue;
        }
        const auto typed = Typed(value);
        // The cast to 32 bits cannot cut anything off, because Typed has already turned wider
        // integers into doubles. The setters get the key in its original case; lowerKey serves
        // only the matching above.
        if (const auto* b = std::get_if<bool>(&typed))
            sdk.SetBoolAttribute(key, *b);
        else if (const auto* d = std::get_if<double>(&typed))
            sdk.SetDoubleAttribute(key, *d);
        else if (const auto* i = std::get_if<std::int64_t>(&typed))
            sdk.SetIntAttribute(key, static_cast<std::int32_t>(*i));
        else
            sdk.SetTextAttribute(key, engine::sdk::ValueText(typed));
    }
}

void QorMoEngageService::RequestPushPermission()
{
    engine::sdk::Services::CustomerEngagement().RequestPushPermission();
}

} // namespace qor
