#pragma once

#include "framework/records/GetPrizesResponse.h"
#include "framework/records/PrizeEntry.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <optional>

namespace engine::access
{
class AccessibleElement;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class RawImage;
} // namespace engine::ui

namespace qor::Objects
{

// The exchange's view of one purchase: giveaway number, entries received, tokens debited and the
// prize picture, with links to the official rules and the sweepstakes facts. The exchange binds its
// back and enter-again buttons and shows it.
class PrizeConfirmation final : public engine::Component
{
public:
    engine::Handle<engine::text::Label> giveawayNumber;
    engine::Handle<engine::text::Label> headerDescription;
    engine::Handle<engine::text::Label> prizeTitle;
    engine::Handle<engine::text::Label> giveawayValue;
    engine::Handle<engine::text::Label> entriesValue;
    engine::Handle<engine::text::Label> tokensValue;
    engine::Handle<engine::ui::RawImage> thumbnail;
    engine::Handle<engine::ui::Button> rulesBtn;
    engine::Handle<engine::ui::Button> factsBtn;
    engine::Handle<engine::ui::Button> enterAgainBtn;
    engine::Handle<engine::ui::Button> backBtn;
    engine::Handle<engine::access::AccessibleElement> startElement;

    // Fills the view from both records and waits for the prize picture.
    engine::Task<void> Init(Responses::PrizeData prizeData, Responses::PrizeEntryData entryData);

    const Responses::PrizeData* Prize() const { return _prizeData ? &*_prizeData : nullptr; }
    const Responses::PrizeEntryData* EntryData() const
    {
        return _prizeEntryData ? &*_prizeEntryData : nullptr;
    }

private:
    static engine::Task<void> InitFor(engine::Handle<PrizeConfirmation> self, Responses::PrizeData prizeData,
                                      Responses::PrizeEntryData entryData);

    std::optional<Responses::PrizeData> _prizeData;
    std::optional<Responses::PrizeEntryData> _prizeEntryData;
    // Bumped by every Init: the picture of a superseded fill is dropped.
    int _fill = 0;
};

} // namespace qor::Objects
