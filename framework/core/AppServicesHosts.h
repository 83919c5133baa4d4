#pragma once

#include "framework/core/Qor.h"

#include "engine/json/ParseResult.h"

#include <optional>
#include <string>
#include <string_view>

namespace qor::Utils
{

// The host names of the maker's services, a setting of the build: the production domain, the label
// of each of the four hosts below it and the certificate authorities to trust. Shipped as a JSON asset
// (assets/framework/AppServicesHosts.json) beside the framework's settings; tests set their own.
//
// Each environment has a base domain: the production domain for Prod, else the environment's name
// in lower case, a dot and the production domain. A host is "<label>.<base domain>".
struct AppServicesHosts
{
    enum class Role
    {
        AppServices,
        Assets,
        Promo,
        StaticContent,
        // The mid-tier assets host (prize pictures whose path names it).
        MidTier
    };

    std::string productionDomain;
    std::string appServicesLabel;
    std::string assetsLabel;
    std::string promoLabel;
    std::string staticContentLabel;
    std::string midTierLabel;
    // The host of the maker's web site, whose promo pages are "<webDomain>/<business unit id>/promo".
    std::string webDomain;
    // PEM file of the authorities to trust instead of the system store; empty for the system store.
    std::string caFile;

    template <class V>
    void Fields(V& v)
    {
        v("productionDomain", productionDomain);
        v("appServicesLabel", appServicesLabel);
        v("assetsLabel", assetsLabel);
        v("promoLabel", promoLabel);
        v("staticContentLabel", staticContentLabel);
        v("midTierLabel", midTierLabel);
        v("webDomain", webDomain);
        v("caFile", caFile);
    }

    const std::string& Label(Role role) const;
    // The base domain of an environment (empty while no production domain is set).
    std::string EnvironmentBase(Qor::Environment env) const;
    // "<label>.<base domain>" in lower case.
    std::string HostName(Role role, Qor::Environment env) const;
    // "https://<label>.{0}<path>": the URL template form the callers keep.
    std::string UrlTemplate(Role role, std::string_view path) const;
    // True when `host` (in any ASCII case) is the host of `role` in any of the four environments.
    bool IsHostOf(Role role, std::string_view host) const;
    // True when `host` (already lower case) is the production domain or a name under it: one of the
    // maker's own hosts, which may be told who the user is.
    bool IsMakerHost(std::string_view host) const;

    // The hosts in use. On first use they are loaded from kAssetName in the framework's resource
    // folder (qor::QorSettings::ResourceFolder()). Until set or loaded, everything is empty, so no
    // host matches and no request can reach the maker's servers by accident.
    static const AppServicesHosts& Current();
    static constexpr const char* kAssetName = "AppServicesHosts.json";
    // Uses these hosts from now on; a non-empty CA file is handed to the shared HTTP client.
    static void Set(AppServicesHosts hosts);
    // Reads the hosts from a JSON asset file and uses them; on failure the current hosts stay.
    static engine::json::ParseResult LoadFromFile(const std::string& path);
    // Takes the settings that the start-up check has just read from `path`, for the loader to use
    // when it reads that file, instead of parsing it a second time.
    static void KeepParsed(std::string path, AppServicesHosts hosts);
    static void ResetStatics();

private:
    static std::optional<AppServicesHosts>& Slot();
    static inline bool _loadTried = false;
};

} // namespace qor::Utils
