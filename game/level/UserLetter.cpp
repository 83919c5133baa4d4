/*
 * Turns finger and screen-reader input on one wheel letter into selection calls on its
 * LetterContainerController, and draws the letter's selected look. Init has to come first, because
 * the input methods return without effect until it has stored the wheel. Both halves share
 * _letterActive: a down, an enter or BgColorOn sets it, BgColorOff clears it, and a release checks
 * the word only while it is set.
 */
#include "game/level/UserLetter.h"

#include "game/level/LetterContainerController.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace GameObjects
{

UserLetter* UserLetter::Init(Controller::LetterContainerController* parent, const std::string& letter,
                             double containerRadius, double letterAngle, double letterDiameter, int adaTraversalOrder)
{
    _parentController = parent;
    if (label)
    {
        // Read while the label still shows its normal font, because BgColorOff puts this one back.
        _originalLabelFont = label->Font();
        label->SetText(letter);
    }
    if (frame)
    {
        const float d = static_cast<float>(letterDiameter);
        frame->SetSizeDelta({d, d});
        const double r = (containerRadius - letterDiameter * 0.5) * 0.9;
        // Sine feeds x and cosine feeds y, which makes 0 degrees point up. With radius 200 and
        // diameter 100, r is (200 - 50) * 0.9 = 135, and a letter at 90 degrees lands at (135, 0).
        const double a = letterAngle * std::numbers::pi / 180.0;
        frame->SetLocalPosition({static_cast<float>(std::sin(a) * r), static_cast<float>(std::cos(a) * r), 0.0f});
    }
    if (engine::access::ScreenReader::Instance().IsEnabled())
    {
        auto* button = GetObject().GetOrAddComponent<engine::ui::Button>();
        button->onClick.AddListener([this] { UserAction(); });
        auto* ada = GetObject().GetOrAddComponent<engine::access::AccessibleButton>();
        ada->manualPositionOrder = adaTraversalOrder;
        // The callbacks hold handles, so once the label or button is gone they give an empty text
        // or do nothing.
        engine::Handle<engine::text::Label> labelHandle(label);
        ada->SetTextProvider([labelHandle] { return labelHandle ? labelHandle->Text() : std::string(); });
        engine::Handle<engine::ui::Button> buttonHandle(button);
        // Pressing the button sends a screen-reader activation through the same onClick listener
        // as a plain tap, ending in UserAction.
        ada->onClick += [buttonHandle] {
            if (auto* b = buttonHandle.Get())
                b->Press();
        };
        _button = button;
        _buttonAda = ada;
    }
    return this;
}

engine::Vector3 UserLetter::FramePosition() const
{
    return frame ? frame->Position() : GetTransform().Position();
}

// --- touch ---------------------------------------------------------------------------------------

void UserLetter::OnPointerDown()
{
    auto* wheel = _parentController;
    // A second finger cannot start a selection. Unlike enter and up, a down does not ask for
    // BoardActive.
    if (!wheel || engine::ui::Input::TouchCount() > 1 || wheel->BoardDisabled() || wheel->BoardShuffling())
        return;
    _letterActive = true;
    wheel->UserStartSelect(this, FramePosition());
}

void UserLetter::OnPointerEnter()
{
    auto* wheel = _parentController;
    if (!wheel || engine::ui::Input::TouchCount() > 1 || wheel->BoardDisabled() || !wheel->BoardActive() ||
        wheel->BoardShuffling())
        return;
    _letterActive = true;
    wheel->GameBoardUpdate(this, FramePosition());
}

void UserLetter::OnPointerUp()
{
    // The release arrives at the letter where the touch began, wherever the finger is lifted, and
    // whatever other fingers do.
    auto* wheel = _parentController;
    if (!wheel || !_letterActive)
        return;
    if (wheel->BoardDisabled() || !wheel->BoardActive() || wheel->BoardShuffling())
        return;
    // Cleared before the check, so another release stops at the test above unless something has
    // set the flag again.
    _letterActive = false;
    wheel->CheckWord();
}

// The first tap starts a selection and later taps extend it. Tapping the sole selected letter
// again checks the word; that case needs _letterActive, which this method does not set itself but
// BgColorOn does.
void UserLetter::UserAction()
{
    auto* wheel = _parentController;
    if (!wheel || wheel->BoardShuffling())
        return;
    const auto selection = wheel->ActiveLetters();
    if (selection.empty())
        wheel->UserStartSelect(this, FramePosition());
    else if (selection.size() == 1 && _letterActive)
        wheel->CheckWord();
    else
        wheel->GameBoardUpdate(this, FramePosition());
}

// --- looks ---------------------------------------------------------------------------------------

void UserLetter::BgColorOn()
{
    _letterActive = true;
    if (label && selectedLabelFont)
        label->SetFont(selectedLabelFont);
    if (letterBg)
    {
        // A tween still running on the background would overwrite the colour set next.
        engine::Tweens::Kill(letterBg);
        letterBg->SetColor(bgColor);
    }
}

void UserLetter::BgColorOff()
{
    _letterActive = false;
    if (label)
        label->SetFont(_originalLabelFont);
    if (letterBg)
    {
        engine::Tweens::Kill(letterBg);
        letterBg->SetAlpha(0);
    }
}

std::string UserLetter::GetValue() const
{
    return label ? label->Text() : std::string();
}

engine::Vector3 UserLetter::GetPosition() const
{
    return frame ? frame->LocalPosition() : GetTransform().LocalPosition();
}

// Moves the same transform that GetPosition reads, in local space, whether or not there is a
// frame.
void UserLetter::SetShufflePosition(engine::Vector3 newPos)
{
    engine::Transform& t = frame ? static_cast<engine::Transform&>(*frame) : GetTransform();
    engine::Tweens::LocalMove(t, newPos, 0.5f).SetEase(engine::Tweens::DefaultEase);
}

void UserLetter::SetAdaTraversalOrder(int traversalOrder)
{
    if (auto* ada = _buttonAda.Get())
        ada->manualPositionOrder = traversalOrder;
}

// Gives 0 when Init made no accessible button, which looks the same as a real order of 0.
int UserLetter::GetTraversalOrder() const
{
    auto* ada = _buttonAda.Get();
    return ada ? ada->manualPositionOrder : 0;
}

void UserLetter::OnDestroy()
{
    if (frame)
        engine::Tweens::Kill(frame);
    if (letterBg)
        engine::Tweens::Kill(letterBg);
}

} // namespace GameObjects
