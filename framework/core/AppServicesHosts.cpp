/*
 * Builds and recognises the host names of the maker's services from one set of configured labels
 * and a production domain. The set in use lives in a single static slot, filled by Set or, on the
 * first need, by Current from the JSON asset. LoadFromFile prefers a copy already parsed and
 * handed over through KeepParsed, and both ways end in Set. The matching functions work on the
 * configured values directly, so they follow whatever set is in use.
 */
#include "framework/core/AppServicesHosts.h"

#include "framework/core/QorSettings.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Enum.h"
#include "engine/core/StaticState.h"
#include "engine/io/Files.h"
#include "engine/json/KeptAsset.h"
#include "engine/json/Record.h"
#include "engine/net/HttpClient.h"

namespace qor::Utils
{
namespace
{

// Takes `part` off the front of `text`, comparing ASCII letters in either case.
bool TakeIgnoringCase(std::string_view& text, std::string_view part)
{
    // On failure the text is left untouched; on success the part is gone from its front: taking
    // "api" from "API.example.com" leaves ".example.com".
    if (text.size() < part.size())
        return false;
    // Names are usually written as configured: one comparison of the whole part first.
    if (!text.starts_with(part))
    {
        for (std::size_t i = 0; i < part.size(); ++i)
        {
            // Host names are ASCII: no locale look-up per character.
            if (engine::LowerAscii(text[i]) != engine::LowerAscii(part[i]))
                return false;
        }
    }
    text.remove_prefix(part.size());
    return true;
}

// The environment's member name ("Dev", "Qa", "Stg", "Prod"), named once.
std::string_view EnvironmentName(Qor::Environment env)
{
    // Kept in static storage because the function returns views, which would dangle if they
    // pointed at temporary names.
    static const std::string kNames[] = {engine::EnumName(Qor::Environment::Dev), engine::EnumName(Qor::Environment::Qa),
                                         engine::EnumName(Qor::Environment::Stg),
                                         engine::EnumName(Qor::Environment::Prod)};
    switch (env)
    {
    case Qor::Environment::Dev:
        return kNames[0];
    case Qor::Environment::Qa:
        return kNames[1];
    case Qor::Environment::Stg:
        return kNames[2];
    case Qor::Environment::Prod:
        return kNames[3];
    }
    return {};
}

constexpr Qor::Environment kEnvironments[] = {Qor::Environment::Dev, Qor::Environment::Qa, Qor::Environment::Stg,
                                              Qor::Environment::Prod};

} // namespace

const std::string& AppServicesHosts::Label(Role role) const
{
    switch (role)
    {
    case Role::AppServices:
        return appServicesLabel;
    case Role::Assets:
        return assetsLabel;
    case Role::Promo:
        return promoLabel;
    case Role::StaticContent:
        return staticContentLabel;
    case Role::MidTier:
        return midTierLabel;
    }
    // Reached by a value outside the enum alone; it falls back to the app services label.
    return appServicesLabel;
}

// With the domain "Example.com", Qa gives "qa.example.com" and Prod gives "example.com".
std::string AppServicesHosts::EnvironmentBase(Qor::Environment env) const
{
    if (productionDomain.empty())
        return {};
    if (env == Qor::Environment::Prod)
        return engine::ToLowerAscii(productionDomain);
    // The environment's member name in lower case ("dev", "qa", "stg").
    return engine::ToLowerAscii(engine::EnumName(env)) + "." + engine::ToLowerAscii(productionDomain);
}

std::string AppServicesHosts::HostName(Role role, Qor::Environment env) const
{
    return engine::ToLowerAscii(Label(role)) + "." + EnvironmentBase(env);
}

std::string AppServicesHosts::UrlTemplate(Role role, std::string_view path) const
{
    // The label goes in as configured, without lower-casing, and "{0}" stays in the text as the
    // place for the base domain.
    std::string url = "https://" + Label(role) + ".{0}";
    url += path;
    return url;
}

bool AppServicesHosts::IsHostOf(Role role, std::string_view host) const
{
    // An unset label or domain must never make a bare or partial name match.
    const std::string& label = Label(role);
    if (label.empty() || productionDomain.empty() || host.empty())
        return false;
    // The same test as comparing with HostName(role, env) for each environment, without building the
    // names: this runs for every request.
    if (!TakeIgnoringCase(host, label) || !TakeIgnoringCase(host, "."))
        return false;
    for (Qor::Environment env : kEnvironments)
    {
        // Each environment starts from a fresh view, because a match of the name alone would
        // already have shortened it.
        std::string_view rest = host;
        // Only the environment whose name has the right length can match: the others are passed
        // over without comparing a character.
        const std::size_t envLength = env == Qor::Environment::Prod ? 0 : EnvironmentName(env).size() + 1;
        if (rest.size() != envLength + productionDomain.size())
            continue;
        if (env != Qor::Environment::Prod && (!TakeIgnoringCase(rest, EnvironmentName(env)) || !TakeIgnoringCase(rest, ".")))
            continue;
        if (TakeIgnoringCase(rest, productionDomain) && rest.empty())
            return true;
    }
    return false;
}

bool AppServicesHosts::IsMakerHost(std::string_view host) const
{
    if (productionDomain.empty() || host.empty())
        return false;
    const std::string domain = engine::ToLowerAscii(productionDomain);
    if (host == domain)
        return true;
    // The dot check keeps out names that merely end in the same letters: for "example.com",
    // "a.example.com" matches but "myexample.com" does not. The size check demands at least one
    // character before the dot.
    return host.size() > domain.size() + 1 && host.substr(host.size() - domain.size()) == domain &&
           host[host.size() - domain.size() - 1] == '.';
}

std::optional<AppServicesHosts>& AppServicesHosts::Slot()
{
    static std::optional<AppServicesHosts> slot;
    return slot;
}

// The reference points into the slot, so it should not be kept across Set or ResetStatics.
const AppServicesHosts& AppServicesHosts::Current()
{
    static const AppServicesHosts kEmpty;
    // While the resource folder is unknown no attempt is counted, so a later call can still load
    // the file.
    if (!Slot() && !_loadTried && !QorSettings::ResourceFolder().empty())
    {
        // Set before loading, so a missing or broken file is read and logged once and not on every
        // call.
        _loadTried = true;
        engine::json::ParseResult loaded = LoadFromFile(QorSettings::ResourceFolder() + "/" + kAssetName);
        if (!loaded)
            Qor::Log("AppServicesHosts: " + loaded.error, Qor::DebugLevel::Warning);
    }
    const auto& slot = Slot();
    return slot ? *slot : kEmpty;
}

void AppServicesHosts::Set(AppServicesHosts hosts)
{
    // Has to come before the move below, which may empty the path.
    if (!hosts.caFile.empty())
        engine::HttpClient::Shared().SetCaFile(hosts.caFile);
    Slot() = std::move(hosts);
}

namespace
{

engine::json::KeptAsset<AppServicesHosts>& Kept()
{
    static engine::json::KeptAsset<AppServicesHosts> kept;
    return kept;
}

} // namespace

void AppServicesHosts::KeepParsed(std::string path, AppServicesHosts hosts)
{
    Kept().Keep(std::move(path), std::move(hosts));
}

engine::json::ParseResult AppServicesHosts::LoadFromFile(const std::string& path)
{
    // A kept copy for this path saves both reading and parsing the file.
    if (std::optional<AppServicesHosts> kept = Kept().Take(path))
    {
        Set(std::move(*kept));
        return engine::json::ParseResult::Success();
    }
    engine::Files::TextResult file = engine::Files::ReadText(path);
    if (!file.IsOk())
        return engine::json::ParseResult::Failure(file.error.empty() ? "no hosts file" : file.error);
    // Parsed into a local first, so a broken file cannot leave the hosts in use half overwritten.
    AppServicesHosts hosts;
    engine::json::ParseResult parsed = engine::json::FromJson(file.text, hosts);
    if (parsed)
        Set(std::move(hosts));
    return parsed;
}

// Clears the slot, the load mark and the kept copy together; with the mark left set, Current would
// stay empty and not load again.
void AppServicesHosts::ResetStatics()
{
    Slot().reset();
    _loadTried = false;
    Kept().Clear();
}
VOR_REGISTER_STATICS("qor::Utils::AppServicesHosts", engine::StaticState::Layer::Framework,
                     &AppServicesHosts::ResetStatics)

} // namespace qor::Utils
