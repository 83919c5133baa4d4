#pragma once

#include <string>

namespace qor::Payloads
{

// Body of POST "/v1/event/fire/vantrel": the one-shot install event of an e-mail campaign.
struct EmailHubInstallPayload
{
    std::string event_name;
    std::string email_campaign_id;
    std::string email_message_id;
    std::string email_module_id;
    std::string email_package_id;
    std::string email_vendor_id;

    template <class V> void Fields(V& v)
    {
        v("event_name", event_name);
        v("email_campaign_id", email_campaign_id);
        v("email_message_id", email_message_id);
        v("email_module_id", email_module_id);
        v("email_package_id", email_package_id);
        v("email_vendor_id", email_vendor_id);
    }
};

} // namespace qor::Payloads
