/*
 * Drives the parts of a tutorial bubble for whichever tutorial owns it: texts, avatar, arrow,
 * popout, blocker and screen reader controls. A part that is not set is skipped. The blocker's
 * button holds the current tap action, and the reader's next button forwards to it, so both ways
 * of continuing run the same code. Clear returns the bubble to its hidden, inactive state between
 * uses.
 */
#include "game/tutorials/FtuxDialogue.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Ftux
{

void FtuxDialogue::Start()
{
    if (auto* next = accessibleNextBtn.Get())
        next->onClick += engine::Bind(this, &FtuxDialogue::PressBlocker);
}

void FtuxDialogue::OnDestroy()
{
    if (auto* next = accessibleNextBtn.Get())
        next->onClick.RemoveAllBoundTo(this);
}

void FtuxDialogue::PressBlocker()
{
    // Invokes the click event itself, so whatever action is set at that moment runs, or nothing
    // after a clear.
    if (auto* button = blockerBtn.Get())
        button->onClick.Invoke();
}

void FtuxDialogue::SetText(const std::string& text)
{
    // The visible label and the reader's label are separate objects and have to be given the same
    // text.
    if (auto* label = mainText.Get())
        label->SetText(text);
    if (auto* reader = accessibleMainTextLabel.Get())
        reader->SetText(text);
}

std::string FtuxDialogue::Text() const
{
    auto* label = mainText.Get();
    return label ? label->Text() : std::string();
}

void FtuxDialogue::SetCallToActionText(const std::string& text)
{
    if (auto* label = callToActionText.Get())
        label->SetText(text);
}

void FtuxDialogue::SetCallToActionTextActive(bool active)
{
    if (auto* label = callToActionText.Get())
        label->GetObject().SetActive(active);
}

void FtuxDialogue::SetAvatarSprite(AvatarImageName avatarImageName)
{
    auto* image = avatarImage.Get();
    if (!image)
        return;
    // The first entry with this name wins; when none matches, the current sprite stays.
    for (const auto& pose : avatarImages)
        if (pose.name == avatarImageName)
        {
            image->SetSprite(pose.sprite);
            return;
        }
}

// Changes only whether the image catches taps. Its alpha belongs to SetBlockerVisible, so a
// transparent blocker can still swallow input.
void FtuxDialogue::SetBlockerActive(bool active)
{
    if (auto* image = blockerImage.Get())
        image->SetRaycastTarget(active);
}

void FtuxDialogue::SetBlockerVisible(bool visible, float seconds)
{
    if (auto* image = blockerImage.Get())
    {
        // A fade still running from an earlier step would otherwise end on its own alpha.
        engine::Tweens::Kill(image);
        engine::ui::UiTweens::Fade(*image, visible ? BlockerVisibleAlpha : 0.0f, seconds);
    }
}

void FtuxDialogue::SetBlockerBtnAction(std::function<void()> action)
{
    auto* button = blockerBtn.Get();
    if (!button)
        return;
    // The new action replaces the old one instead of joining it, so one tap never runs the actions
    // of two steps. An empty action leaves the button with none.
    button->onClick.RemoveAllListeners();
    if (action)
        button->onClick.AddListener(std::move(action));
}

void FtuxDialogue::ClearBlockerBtnAction()
{
    if (auto* button = blockerBtn.Get())
        button->onClick.RemoveAllListeners();
}

void FtuxDialogue::SetArrowActive(bool active)
{
    if (auto* image = arrowImage.Get())
        image->GetObject().SetActive(active);
}

void FtuxDialogue::SetPopoutActive(bool active)
{
    if (auto* object = popoutObject.Get())
        object->SetActive(active);
}

void FtuxDialogue::SetPopoutSprite(std::shared_ptr<engine::ui::Sprite> sprite)
{
    if (auto* image = popoutImage.Get())
        image->SetSprite(std::move(sprite));
}

void FtuxDialogue::MoveAnchor(float x, float y)
{
    auto* rect = anchor.Get();
    if (!rect)
        return;
    const engine::Vector2 offset{x, y};
    // Both anchors move by the same offset, so the span between them is kept. The move is relative
    // and adds up: from x 0.5, two calls with 0.1 end at 0.7.
    rect->SetAnchors(rect->AnchorMin() + offset, rect->AnchorMax() + offset);
}

void FtuxDialogue::ReaderEnableNextBtn(bool enabled)
{
    if (auto* next = accessibleNextBtn.Get())
        next->SetEnabled(enabled);
}

void FtuxDialogue::ReaderSelectMainText()
{
    if (auto* label = accessibleMainTextLabel.Get())
        label->Select();
}

void FtuxDialogue::ReaderSetNextBtnText()
{
    if (auto* next = accessibleNextBtn.Get())
        next->SetText("Play Now");
}

// Leaves the texts, avatar and anchor position as they were, so the next user has to set those it
// cares about.
void FtuxDialogue::Clear()
{
    SetPopoutActive(false);
    SetArrowActive(false);
    SetCallToActionTextActive(false);
    if (auto* image = blockerImage.Get())
    {
        image->SetRaycastTarget(false);
        // Killed before the alpha is set, or a running fade would bring the blocker back into
        // view.
        engine::Tweens::Kill(image);
        image->SetAlpha(0);
    }
    ClearBlockerBtnAction();
}

} // namespace Ftux
