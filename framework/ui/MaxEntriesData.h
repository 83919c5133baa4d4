/*
 * Collects the switches and asset names that restyle the max-entries popup. Fresh values have the
 * switches off and the names empty, so a skin has to turn an optional part on as well as name its
 * image. Fields exposes the members to a visitor by key, in the order they are declared.
 */
#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the max-entries popup.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct MaxEntriesData : SkinAsset<MaxEntriesData>
{
    static constexpr std::string_view TypeName = "MaxEntriesData";
    static constexpr std::string_view DefaultSkinName = "MaxEntriesDefaultSkin";

    // A switch and its image are separate values: filling backgroundTickets alone leaves this
    // false, and setting this alone leaves the name empty.
    bool enableBackgroundTickets = false;
    bool enableBackgroundRays = false;
    bool enableHeaderGlow = false;
    bool enableEntriesContainerTicketIcon = false;
    // The matching image is entriesContainerBg, so the switch spells out "Background" where the
    // image key shortens it.
    bool enableEntriesContainerBackground = false;
    std::string backgroundImage;
    std::string backgroundTickets;
    std::string backgroundRays;
    std::string headerImage;
    std::string headerGlow;
    std::string entriesContainer;
    std::string entriesContainerTicketIcon;
    // The lock icon has no switch, unlike the ticket icon above.
    std::string entriesContainerLockIcon;
    std::string entriesContainerBg;
    std::string copyContainer;
    std::string closeBtn;
    std::string confirmBtn;
    std::string entriesFont;
    std::string entriesLabelFont;
    std::string copyFont;

    template <class V>
    void Fields(V& v)
    {
        // The keys repeat the member names exactly. Renaming a member together with its key
        // changes the key the visitor sees, so data stored under the old key would no longer
        // match.
        v("enableBackgroundTickets", enableBackgroundTickets);
        v("enableBackgroundRays", enableBackgroundRays);
        v("enableHeaderGlow", enableHeaderGlow);
        v("enableEntriesContainerTicketIcon", enableEntriesContainerTicketIcon);
        v("enableEntriesContainerBackground", enableEntriesContainerBackground);
        v("backgroundImage", backgroundImage);
        v("backgroundTickets", backgroundTickets);
        v("backgroundRays", backgroundRays);
        v("headerImage", headerImage);
        v("headerGlow", headerGlow);
        v("entriesContainer", entriesContainer);
        v("entriesContainerTicketIcon", entriesContainerTicketIcon);
        v("entriesContainerLockIcon", entriesContainerLockIcon);
        v("entriesContainerBg", entriesContainerBg);
        v("copyContainer", copyContainer);
        v("closeBtn", closeBtn);
        v("confirmBtn", confirmBtn);
        v("entriesFont", entriesFont);
        v("entriesLabelFont", entriesLabelFont);
        v("copyFont", copyFont);
    }
};

} // namespace qor::Skins
