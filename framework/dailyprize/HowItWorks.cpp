/*
 * Fills in and animates an explanatory overlay whose three panels turn into view one after
 * another. Init has to come before ShowUi: it writes the prize word and time into the copy, turns
 * the panels edge-on, hides the canvas and stores the close callback. ShowUi fades the canvas in,
 * rotates the panels flat and wires the close button to HideUi, which fades out and then runs that
 * callback. Both animations use this component as their tween target, so starting one kills the
 * other. Skinning is separate, runs at startup and touches neither the copy nor the animation
 * state.
 */
#include "framework/dailyprize/HowItWorks.h"

#include "framework/core/QorSettings.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/dailyprize/PrizeCountdownTimer.h"
#include "framework/ui/HowItWorksData.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects::Controllers::DailyPrize
{
namespace
{

// Works on a copy of the label's current text and writes it back once. The search resumes after
// the inserted text, so a replacement that contained the placeholder would not be replaced again.
// With "{PrizeType} prize" and "Daily", the 11 characters at 0 become 5 and the search goes on
// from 5.
void ReplaceIn(const engine::Handle<engine::text::Label>& label, std::string_view what, const std::string& with)
{
    engine::text::Label* text = label.Get();
    if (!text)
        return;
    std::string copy = text->Text();
    for (std::size_t at = copy.find(what); at != std::string::npos; at = copy.find(what, at + with.size()))
        copy.replace(at, what.size(), with);
    text->SetText(std::move(copy));
}

void SetReader(const engine::Handle<engine::access::AccessibleGroupRoot>& root, bool on)
{
    if (engine::access::AccessibleGroupRoot* r = root.Get())
        r->SetEnabled(on);
}

} // namespace

std::optional<std::string> HowItWorks::PrizeWord(Qor::PrizeType prizeType)
{
    switch (prizeType)
    {
    case Qor::PrizeType::Daily:
        return "Daily";
    case Qor::PrizeType::Weekly:
        return "Weekly";
    case Qor::PrizeType::Monthly:
        return "Grand";
    }
    // Reached when the enum holds a value outside the three cases, for instance one cast from a
    // number. Init relies on this empty result to reject it.
    return std::nullopt;
}

void HowItWorks::Start()
{
    Reskin();
}

// Without a resolved skin the method returns early and the art stays as it was.
void HowItWorks::Reskin()
{
    const auto skin = Skins::HowItWorksData::Resolve(QorSettings::Instance().howItWorksSkin);
    if (!skin)
        return;
    PrizeArt::ApplySprite(background.Get(), skin->bgImage);
    PrizeArt::ApplySprite(backgroundMirror.Get(), skin->bgImage);
    PrizeArt::ApplySprite(appIconImage.Get(), skin->appIconImage);
    PrizeArt::ApplySprite(earnImage.Get(), skin->earnImage);
    PrizeArt::ApplySprite(confirmBtnImage.Get(), skin->confirmBtnImage);
    PrizeArt::ApplySprite(timerPanelImage.Get(), skin->timerPanelBackground);
    PrizeArt::ApplyFont(headerLabel.Get(), skin->headerFont);
    for (const auto* copy : {&winCopy, &playCopy, &earnCopy})
        PrizeArt::ApplyFont(copy->Get(), skin->copyFont);
    PrizeArt::ApplyFont(nextDrawingLabel.Get(), skin->nextDrawingFont);
    PrizeArt::ApplyFont(timerLabel.Get(), skin->timerValue);
    if (PrizeCountdownTimer* countdown = timer.Get())
        for (const auto* title : {&countdown->titleOneLabel, &countdown->titleTwoLabel, &countdown->titleThreeLabel})
            PrizeArt::ApplyFont(title->Get(), skin->timerLabels);
    for (const auto& label : mainTextGradientLabels)
        PrizeArt::ApplyFont(label.Get(), skin->labelFont);
    // The enabled flag is set both ways, so reskinning can bring back a header background that an
    // earlier skin hid.
    for (const auto& image : panelHeaderBackgrounds)
        if (engine::ui::Image* i = image.Get())
        {
            PrizeArt::ApplySprite(i, skin->panelHeaderBackgroundImage);
            i->SetEnabled(!skin->hidePanelHeaderBackground);
        }
    for (const auto& image : panelHeaderNumberBackgrounds)
        if (engine::ui::Image* i = image.Get())
        {
            PrizeArt::ApplySprite(i, skin->panelHeaderNumberBackgroundImage);
            i->SetEnabled(!skin->hidePanelHeaderNumberBackground);
        }
    for (const auto& image : panelBackgrounds)
        PrizeArt::ApplySprite(image.Get(), skin->panelBackgroundImage);
    // Deactivates the whole objects, not just their images, so anything placed beneath them
    // disappears too.
    if (skin->hideBackground)
        for (const auto* image : {&background, &backgroundMirror})
            if (engine::ui::Image* i = image->Get())
                i->GetObject().SetActive(false);
}

void HowItWorks::Init(Qor::PrizeType prizeType, engine::DateTime drawingTime, std::function<void()> closeCallback)
{
    // Checked before anything is written, so a rejected type leaves the copy, the panels and the
    // earlier close callback untouched.
    const std::optional<std::string> word = PrizeWord(prizeType);
    if (!word)
    {
        Qor::Log("HowItWorks.Init: prize type " + std::to_string(static_cast<int>(prizeType)) + " is out of range",
                 Qor::DebugLevel::Error);
        return;
    }
    ReplaceIn(playCopy, "{PrizeType}", *word);
    ReplaceIn(earnCopy, "{PrizeType}", *word);
    ReplaceIn(footerDynamicLabel, "{PrizeType}", *word);
    // The invariant culture keeps the time independent of the device's language: 18:05 reads
    // "06:05 PM".
    ReplaceIn(winCopy, "{DrawingTime}", engine::Culture::Invariant().Format(drawingTime, "hh:mm tt"));

    // At 90 degrees about the vertical axis a flat panel is seen edge-on and can't be made out.
    // ShowUi turns it back to 0; HideUi leaves the rotation alone.
    for (const auto* panel : {&playTransform, &earnTransform, &winTransform})
        if (engine::Transform* t = panel->Get())
            t->SetLocalEulerAngles({0, 90, 0});
    if (engine::ui::CanvasGroup* group = canvas.Get())
    {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    SetReader(accessibleGroupRoot, false);
    _closeCallback = std::move(closeCallback);
}

void HowItWorks::ShowUi()
{
    engine::Tweens::Kill(this);
    engine::ui::CanvasGroup* group = canvas.Get();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    float panelsStart = 0;
    if (group)
    {
        sequence.Append(engine::ui::UiTweens::Fade(*group, 1, 0.25f));
        panelsStart = 0.25f;
    }
    // The panels overlap: each turn takes 0.5 s but the next begins 0.25 s after the last. With a
    // canvas they start at 0.25, 0.5 and 0.75 s and finish at 1.25 s; without one everything moves
    // 0.25 s earlier. A missing panel still uses up its slot, so the others keep their times.
    float at = panelsStart;
    for (const auto* panel : {&playTransform, &earnTransform, &winTransform})
    {
        if (engine::Transform* t = panel->Get())
            sequence.Insert(at, engine::Tweens::LocalRotate(*t, {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutQuad));
        at += 0.25f;
    }
    sequence.SetTarget(this);

    if (group)
        group->SetBlocksRaycasts(true);
    SetReader(accessibleGroupRoot, true);
    if (engine::ui::Button* button = closeBtn.Get())
    {
        // Cleared first so that repeated showings leave one HideUi call per click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Bind(this, &HowItWorks::HideUi));
    }
}

void HowItWorks::HideUi()
{
    engine::Tweens::Kill(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::ui::CanvasGroup* group = canvas.Get();
    if (group)
        sequence.Append(engine::ui::UiTweens::Fade(*group, 0, 0.25f));
    // Runs when the fade ends at 0.25 s, or at once without a canvas. Input and the accessible
    // group stay on until then, so a second click on close can restart the hide; the kill above
    // drops the first sequence along with its callback. The close callback is kept afterwards and
    // runs on later hides until Init replaces it.
    sequence.AppendCallback([this] {
        SetReader(accessibleGroupRoot, false);
        if (engine::ui::CanvasGroup* g = canvas.Get())
            g->SetBlocksRaycasts(false);
        if (_closeCallback)
            _closeCallback();
    });
    sequence.SetTarget(this);
}

} // namespace qor::Objects::Controllers::DailyPrize
