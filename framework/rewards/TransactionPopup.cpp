/*
 * Fills, shows and closes the popup for one transaction. Initialize writes the texts and decides
 * whether the prize panel is visible; OpenPopup and ClosePopup then scale the panel in and out,
 * and FinishClose runs when the closing tween ends. SetUp goes first on each of the ways in,
 * whichever comes earliest, and does its work once. `Open` and `_closing` together tell which
 * stage the popup is in, and a new tween kills the one still running on the panel.
 */
#include "framework/rewards/TransactionPopup.h"

#include "framework/core/Qor.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/ui/TransactionPopupData.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace qor::Objects
{
namespace
{

using Art = Controllers::DailyPrize::PrizeArt;
using Type = Transaction::TransactionType;

void SetText(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (engine::text::Label* l = label.Get())
        l->SetText(text);
}

// The skin's button pictures go on the image beside the button component; without a button or such
// an image the result is null.
engine::ui::Image* ButtonImage(const engine::Handle<engine::ui::Button>& button)
{
    engine::ui::Button* b = button.Get();
    return b ? b->GetComponent<engine::ui::Image>() : nullptr;
}

// What an amount of each award counts, for the screen reader; none for contests.
const char* AccessibleSuffix(Type type)
{
    switch (type)
    {
    case Type::Tokens:
        return " tokens";
    case Type::Hints:
        return " hints";
    case Type::Shuffles:
        return " shuffles";
    case Type::Dynamite:
        return " dynamite";
    case Type::Pickaxe:
        return " pickaxes";
    case Type::MysteryCrate:
        return " mystery crates";
    case Type::GrapplingHook:
        return " grappling hooks";
    case Type::RainbowPotion:
        return " rainbow potions";
    case Type::Contest:
        break;
    }
    return nullptr;
}

} // namespace

void TransactionPopup::Start()
{
    SetUp();
}

void TransactionPopup::SetUp()
{
    // Start may come after Initialize or OpenPopup has already set the popup up. A second pass
    // would hide a popup that is open and shrink it to nothing.
    if (_setUp)
        return;
    _setUp = true;
    Reskin();
    for (const auto* handle : {&closeButton, &dismissButton})
        if (engine::ui::Button* button = handle->Get())
        {
            // Listeners already on the buttons are dropped, so a tap leads to ClosePopup alone.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(engine::Bind(this, &TransactionPopup::ClosePopup));
        }
    Hide();
    // Scale zero is the starting point from which the first OpenPopup grows the panel.
    if (engine::ui::RectTransform* popup = popupTransform.Get())
        popup->SetLocalScale({0, 0, 0});
}

void TransactionPopup::Reskin()
{
    // `_skin` shares ownership of the resolved data, which keeps the raw pointer from Skin()
    // valid. With no skin the layout's own pictures and fonts stay.
    _skin = Skins::TransactionPopupData::Resolve(QorSettings::Instance().transactionPopupSkin);
    const Skins::TransactionPopupData* skin = Skin();
    if (!skin)
        return;
    Art::ApplySprite(backgroundImage.Get(), skin->backgroundImage);
    Art::ApplySprite(splashImage.Get(), skin->splashImage);
    Art::ApplySprite(prizeBgImage.Get(), skin->prizeBgImage);
    Art::ApplySprite(ButtonImage(closeButton), skin->closeBtnImage);
    Art::ApplySprite(ButtonImage(dismissButton), skin->dismissBtnImage);
    Art::ApplyFont(headerLabel.Get(), skin->headerFont);
    Art::ApplyFont(dismissButtonLabel.Get(), skin->dismissBtnFont);
}

std::shared_ptr<engine::ui::Sprite> TransactionPopup::GetPrizeSpriteFromType(TransactionType type) const
{
    const Skins::TransactionPopupData* skin = Skin();
    if (!skin)
        return nullptr;
    switch (type)
    {
    case Type::Tokens:
        return Art::FindSprite(skin->prizeIconTokens);
    case Type::Hints:
        return Art::FindSprite(skin->prizeIconHints);
    case Type::Shuffles:
        return Art::FindSprite(skin->prizeIconShuffles);
    case Type::Dynamite:
        return Art::FindSprite(skin->prizeIconDynamite);
    case Type::Pickaxe:
        return Art::FindSprite(skin->prizeIconPickaxe);
    case Type::MysteryCrate:
        return Art::FindSprite(skin->prizeIconMysteryCrate);
    case Type::GrapplingHook:
        return Art::FindSprite(skin->prizeIconGrapplingHook);
    case Type::RainbowPotion:
        return Art::FindSprite(skin->prizeIconRainbowPotion);
    case Type::Contest:
        break;
    }
    return nullptr;
}

std::string TransactionPopup::GetPrizePanelAccessibleCopy(TransactionType type, std::int32_t amount)
{
    const char* suffix = AccessibleSuffix(type);
    // The number has no group separators, unlike the visible label: 1500 tokens is read as "1500
    // tokens", while "N0" shows 1,500 in an English culture.
    return suffix ? std::to_string(amount) + suffix : std::string();
}

void TransactionPopup::Initialize(const Transaction& transaction)
{
    SetUp();
    SetText(headerLabel, transaction.HeaderCopy);
    SetText(bodyLabel, transaction.BodyCopy);
    SetText(prizeAmountLabel, engine::Culture::Current().FormatNumber(transaction.Amount, "N0"));
    SetText(dismissButtonLabel, transaction.ButtonCopy);
    // Contests and tokens are finished inside the switch. The item awards break out of it, because
    // for them an amount of zero has a meaning of its own.
    switch (transaction.Type)
    {
    case Type::Contest:
        SetPrizePanelActive(false);
        return;
    case Type::Tokens:
        // Token texts keep the body's wrapping as the layout has it.
        ShowPrizePanel(transaction.Type, transaction.Amount);
        return;
    case Type::Hints:
    case Type::Shuffles:
    case Type::Dynamite:
    case Type::Pickaxe:
    case Type::MysteryCrate:
    case Type::GrapplingHook:
    case Type::RainbowPotion:
        break;
    }
    engine::text::Label* body = bodyLabel.Get();
    // Wrapping is set in both outcomes, since the same label serves one transaction after another
    // and would otherwise keep the previous setting.
    if (transaction.Amount != 0)
    {
        ShowPrizePanel(transaction.Type, transaction.Amount);
        if (body)
            body->SetEnableWordWrapping(false);
        return;
    }
    // Nothing was awarded: the player holds the maximum of that item already.
    SetText(headerLabel, SorryHeader);
    // This replaces the promo's header and body written above. For Hints with amount 0 the body
    // becomes "You already have the max number of hints!".
    SetText(bodyLabel, "You already have the max number of " +
                           engine::ToLowerAscii(engine::EnumName(transaction.Type)) + "!");
    if (body)
        body->SetEnableWordWrapping(true);
    SetPrizePanelActive(false);
}

void TransactionPopup::ShowPrizePanel(TransactionType type, std::int32_t amount)
{
    SetPrizePanelActive(true);
    // Set even when the skin has no picture, so that an earlier award's icon never stays.
    if (engine::ui::Image* image = prizeImage.Get())
        image->SetSprite(GetPrizeSpriteFromType(type));
    if (engine::access::AccessibleLabel* label = prizePanelAccessibleLabel.Get())
        label->SetText(GetPrizePanelAccessibleCopy(type, amount));
}

void TransactionPopup::SetPrizePanelActive(bool active)
{
    if (engine::Transform* panel = prizePanel.Get())
        panel->GetObject().SetActive(active);
}

void TransactionPopup::OpenPopup()
{
    SetUp();
    // Set before the tween starts, so whoever waits on Open sees the popup as busy during the
    // scaling too.
    Open = true;
    _closing = false;
    GetObject().SetActive(true);
    if (engine::access::AccessibleGroupRoot* root = groupRoot.Get())
        root->SetEnabled(true);
    engine::ui::RectTransform* popup = popupTransform.Get();
    // The callback gets its own copy of the handle and so does not need the popup itself to be
    // alive when the tween ends.
    engine::Handle<engine::access::AccessibleElement> start = startItem;
    // With nothing to scale there is no tween end to wait for, so the selection happens at once.
    if (!popup)
    {
        if (start)
            start->Select();
        return;
    }
    // An unfinished closing gives way to this opening (its end never comes).
    engine::Tweens::Kill(popup);
    engine::Tweens::Scale(*popup, 1.0f, ScaleDuration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(
            [start]
            {
                if (start)
                    start->Select();
            });
}

void TransactionPopup::ClosePopup()
{
    // A second tap during the 0.25 seconds of closing stops here; otherwise it would restart the
    // tween and delay the end.
    if (!Open || _closing)
        return;
    _closing = true;
    engine::ui::RectTransform* popup = popupTransform.Get();
    if (!popup)
    {
        FinishClose();
        return;
    }
    // Closing during the opening also drops the pending selection of the start item, which hangs
    // on the killed tween's completion.
    engine::Tweens::Kill(popup);
    // The popup can be destroyed while it shrinks; the handle then yields null and FinishClose is
    // skipped.
    engine::Handle<TransactionPopup> self(this);
    engine::Tweens::Scale(*popup, 0.0f, ScaleDuration)
        .SetEase(engine::Ease::InQuad)
        .OnComplete(
            [self]
            {
                if (TransactionPopup* popup = self.Get())
                    popup->FinishClose();
            });
}

void TransactionPopup::FinishClose()
{
    // The state is reset and the object hidden before the event goes out, so a listener may call
    // OpenPopup for the next transaction straight away without having it undone here.
    _closing = false;
    Open = false;
    Hide();
    if (Qor::TransactionPopupClosed)
        Qor::TransactionPopupClosed.Invoke();
}

void TransactionPopup::Hide()
{
    if (engine::access::AccessibleGroupRoot* root = groupRoot.Get())
        root->SetEnabled(false);
    GetObject().SetActive(false);
}

} // namespace qor::Objects
