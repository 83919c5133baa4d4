/*
 * Runs the panel that offers to double the player's daily entries and reports the answer through a
 * callback. OfferDailyDoubler stores the callback, fills the labels, wires the buttons and opens
 * the panel; Accept or Decline then takes the callback out and calls it with true or false. The
 * caller follows an acceptance with ShowAcceptedScreen, or with HideAcceptScreen when the doubling
 * was not recorded. Scene references are tested before use, so a missing one skips its step, and
 * without a view the follow-up runs at once.
 */
#include "framework/dailyprize/DailyDoublerController.h"

#include "framework/core/Controller.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/DailyPrizeView.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Texture.h"

namespace qor::Objects::Controllers::DailyPrize
{
namespace
{

// The first `count` characters of a UTF-8 text (a month name may hold letters of several bytes).
std::string FirstCharacters(const std::string& text, std::size_t count)
{
    // A byte of the form 10xxxxxx continues the character before it, so the inner loop takes those
    // along and the cut cannot fall inside a character. Three characters of "août" are four bytes,
    // "aoû"; a text shorter than count is returned whole.
    std::size_t end = 0;
    for (std::size_t taken = 0; end < text.size() && taken < count; ++taken)
    {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

std::string General(float value)
{
    return engine::Culture::Current().FormatNumber(value, "G");
}

} // namespace

void DailyDoublerController::Start()
{
    HideUi();
    const int height = engine::ui::Screen::Height();
    // The casts keep the fraction: 1920 by 1080 gives about 1.78, not 1. A height of zero gives
    // the ratio 0 instead of a division by zero.
    _screenResolution =
        height > 0 ? static_cast<float>(engine::ui::Screen::Width()) / static_cast<float>(height) : 0.0f;
    if (_screenResolution >= WideScreenRatio)
        if (engine::Object* picture = prizeImageObject.Get())
            picture->SetActive(false);
}

// Switches off input and accessibility only: the group's alpha and the object's active state stay
// as they are, so closing the panel visibly is left to the view.
void DailyDoublerController::HideUi()
{
    if (engine::ui::CanvasGroup* group = mainCanvasGroup.Get())
        group->SetBlocksRaycasts(false);
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(false);
    if (auto* root = acceptedUIGroupRoot.Get())
        root->SetEnabled(false);
    if (auto* label = acceptedAccessibleLabel.Get())
        label->SetEnabled(false);
}

void DailyDoublerController::HideAcceptScreen()
{
    HideUi();
    // Nothing follows a doubling that was not recorded: the footer below must take taps again.
    if (engine::Object* cover = blocker.Get())
        cover->SetActive(false);
}

std::string DailyDoublerController::DrawingDateText(std::int64_t timeToDrawing)
{
    // timeToDrawing is a span in milliseconds from now, not a point in time: 86400000 means this
    // time tomorrow. The date therefore depends on the device's clock.
    const engine::DateTime drawing = engine::DateTime::Now().AddMilliseconds(static_cast<double>(timeToDrawing));
    const std::string day = engine::Culture::Invariant().DayName(drawing.DayOfWeek());
    const std::string month = FirstCharacters(engine::Culture::Current().MonthName(drawing.Month()), 3);
    return day + ", " + month + " " + std::to_string(drawing.Day()) + ", " + std::to_string(drawing.Year());
}

void DailyDoublerController::OfferDailyDoubler(Decision decision, std::shared_ptr<engine::Texture> prizeTexture,
                                               std::int64_t timeToDrawing, const std::string& firstName,
                                               float totalEntries, const std::string& prizeDetail,
                                               const std::string& footerMessage)
{
    // A decision still waiting from an earlier offer is replaced without being called.
    _decision = std::move(decision);
    if (engine::ui::RawImage* image = prizeImage.Get())
        image->SetTexture(engine::ui::ToUiTexture(prizeTexture));
    SetSwivelLabels(timeToDrawing, firstName, totalEntries, prizeDetail, footerMessage);
    SetSwivelButtons();
    if (engine::ui::CanvasGroup* group = mainCanvasGroup.Get())
    {
        group->SetBlocksRaycasts(true);
        group->SetAlpha(1);
    }
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(true);
    // ShowAcceptedScreen deactivates this button, so each new offer has to bring it back.
    if (engine::ui::Button* yes = yesBtn.Get())
        yes->GetObject().SetActive(true);
    // Once the panel is in, the footer goes back to what it showed before the offer.
    if (DailyPrizeView* view = dailyPrizeView.Get())
        view->OpenDoubler().OnComplete([] {
            // Looked up again when the animation ends, because the instance may have gone since it
            // began.
            if (qor::DailyPrize::Instance)
                qor::DailyPrize::Instance->ReturnFooterToPreviousState();
        });
    else if (qor::DailyPrize::Instance)
        qor::DailyPrize::Instance->ReturnFooterToPreviousState();
}

void DailyDoublerController::SetSwivelLabels(std::int64_t timeToDrawing, const std::string& firstName,
                                             float totalEntries, const std::string& prizeDetail,
                                             const std::string& footerMessage)
{
    if (engine::text::Label* label = headerDateLabel.Get())
        label->SetText(DrawingDateText(timeToDrawing));
    if (engine::text::Label* label = headerFirstNameLabel.Get())
        label->SetText(firstName + _headerFirstNameText);
    if (engine::text::Label* label = totalEntriesLabel.Get())
        label->SetText(General(totalEntries) + _totalEntriesText);
    if (engine::text::Label* label = prizeDetailLabel.Get())
        label->SetText(_prizeDetailText + prizeDetail);
    if (engine::text::Label* label = footerMessageLabel.Get())
        label->SetText(footerMessage.empty() ? _footerMessageDefaultText : footerMessage);
}

void DailyDoublerController::SetSwivelButtons()
{
    if (engine::ui::Button* yes = yesBtn.Get())
    {
        // The buttons outlive an offer. Without the removal, each further offer would add a
        // listener, and one tap on the second offer would run Accept twice.
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener([this] { Accept(); });
    }
    for (engine::ui::Button* button : {noBtn.Get(), xBtn.Get()})
        if (button)
        {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] { Decline(); });
        }
}

void DailyDoublerController::Accept()
{
    PlaySoundEffect(SoundEffects::ButtonClick);
    // The cover goes up before the panel starts to close, and it is HideAcceptScreen that takes it
    // down in this class.
    if (engine::Object* cover = blocker.Get())
        cover->SetActive(true);
    // The decision waits for the panel to be gone; a later offer's decision is not this one's.
    Decision decision = std::exchange(_decision, nullptr);
    // The lambda owns its copy of the decision and does not use this controller, so it can still
    // run if the controller goes away during the closing animation.
    const auto decide = [decision] {
        if (decision)
            decision(true);
    };
    if (DailyPrizeView* view = dailyPrizeView.Get())
        view->CloseDoubler().OnComplete(decide);
    else
        decide();
}

void DailyDoublerController::Decline()
{
    PlaySoundEffect(SoundEffects::ButtonClick);
    if (DailyPrizeView* view = dailyPrizeView.Get())
        view->CloseDoubler();
    // Unlike Accept, this does not wait for the panel to close. The decision comes last and is
    // taken out of the field first, so a callback that makes a new offer at once has neither its
    // panel hidden nor its decision cleared.
    HideUi();
    if (Decision decision = std::exchange(_decision, nullptr))
        decision(false);
}

// Reuses the offer's panel for the confirmation: input is blocked again and the accepted group's
// accessibility goes on until the end callback calls HideUi. entriesAwarded is only passed to the
// view.
void DailyDoublerController::ShowAcceptedScreen(float entriesAwarded, float totalEntries)
{
    if (engine::ui::CanvasGroup* group = mainCanvasGroup.Get())
        group->SetBlocksRaycasts(true);
    if (auto* root = acceptedUIGroupRoot.Get())
        root->SetEnabled(true);
    if (auto* label = acceptedAccessibleLabel.Get())
    {
        label->SetEnabled(true);
        label->SetText("You have doubled your entries to " + General(totalEntries));
    }
    if (engine::ui::Button* yes = yesBtn.Get())
        yes->GetObject().SetActive(false);
    // The view may hold the callback longer than this controller lives; the handle then tests
    // false and nothing is hidden.
    engine::Handle<DailyDoublerController> self(this);
    const auto end = [self] {
        if (self)
            self->HideUi();
    };
    if (DailyPrizeView* view = dailyPrizeView.Get())
        view->ShowDoublerAccepted(totalEntriesLabel.Get(), entriesAwarded, totalEntries, end);
    else
        end();
}

void DailyDoublerController::PlaySoundEffect(SoundEffects clip)
{
    // Clips are matched by asset name, so renaming an enumerator or a clip silences the sound
    // without an error. The loop does not stop at a match: two clips of the same name both play.
    const std::string name = engine::EnumName(clip);
    for (const auto& audio : audioClips)
        if (audio && audio->Name() == name)
            Controller::GetInstance()->PlaySoundEffect(audio, false, 1.0f);
}

} // namespace qor::Objects::Controllers::DailyPrize
