/*
 * Writes one purchase into the confirmation view in two stages: the texts and links at once, then
 * the picture when its download ends. Init hands a handle to the static InitFor, which stores both
 * records and takes a number from _fill before it waits. After the wait that number tells whether
 * the view still belongs to this call.
 */
#include "framework/exchange/PrizeConfirmation.h"

#include "framework/core/Communication.h"
#include "framework/core/Qor.h"

#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"

#include <memory>

namespace qor::Objects
{
namespace
{

void SetText(const engine::Handle<engine::text::Label>& label, std::string text)
{
    if (engine::text::Label* l = label.Get())
        l->SetText(std::move(text));
}

// The link goes to the hub's URL event as it stands (not through the launch-url forwarder).
void BindLink(const engine::Handle<engine::ui::Button>& button, std::string url)
{
    engine::ui::Button* b = button.Get();
    if (!b)
        return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([url = std::move(url)] { Qor::UrlClickedEvent.Invoke(url); });
}

} // namespace

engine::Task<void> PrizeConfirmation::Init(Responses::PrizeData prizeData,
                                           Responses::PrizeEntryData entryData)
{
    // The coroutine gets a handle instead of this, so it can find out after its wait that the
    // component has been destroyed.
    return InitFor(engine::Handle<PrizeConfirmation>(this), std::move(prizeData), entryData);
}

engine::Task<void> PrizeConfirmation::InitFor(engine::Handle<PrizeConfirmation> self,
                                              Responses::PrizeData prizeData,
                                              Responses::PrizeEntryData entryData)
{
    if (!self)
        co_return;
    const int fill = ++self->_fill;
    self->_prizeData = std::move(prizeData);
    self->_prizeEntryData = entryData;
    // This reference points into the component and is used only before the wait; afterwards the
    // component may be gone or hold another prize.
    const Responses::PrizeData& prize = *self->_prizeData;
    const engine::Culture& culture = engine::Culture::Current();
    SetText(self->giveawayNumber, "GWY.# " + std::to_string(prize.giveaway_number) + " | ");
    BindLink(self->rulesBtn, prize.rules);
    BindLink(self->factsBtn, prize.facts);
    SetText(self->headerDescription, "You have received <b>" + std::to_string(entryData.entries_awarded) +
                                         " Entries</b> to win the prize shown below.");
    SetText(self->prizeTitle, prize.prize_name);
    SetText(self->giveawayValue, std::to_string(prize.giveaway_number));
    SetText(self->entriesValue, culture.FormatInteger(entryData.entries_awarded, "N0"));
    SetText(self->tokensValue, culture.FormatInteger(entryData.tokens_debited, "N0"));

    // The box is shared by this coroutine and the download's callback, so the callback has a valid
    // place to write to whichever of them ends first. It stays null if no texture is delivered,
    // and the thumbnail is then left alone.
    auto art = std::make_shared<std::shared_ptr<engine::Texture>>();
    auto keep = [art](std::shared_ptr<engine::Texture> texture) { *art = std::move(texture); };
    engine::Task<void> download = Utils::Communication::DownloadTexture(prize.image, keep);
    co_await download;
    if (self && self->_fill == fill && *art && self->thumbnail)
        self->thumbnail->SetTexture(engine::ui::ToUiTexture(*art));
}

} // namespace qor::Objects
