#pragma once

#include "framework/records/Transaction.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class Transform;
}
namespace engine::access
{
class AccessibleElement;
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class Image;
class RectTransform;
struct Sprite;
} // namespace engine::ui
namespace qor::Skins
{
struct TransactionPopupData;
}

namespace qor::Objects
{

// The modal that shows the result of one promo transaction: the promo service's header, body and
// button texts and the amount awarded with the picture of what was awarded, or "SORRY!" when an item
// award came to nothing because the player holds the maximum already.
//
// Hidden (scale 0, Open false) -> OpenPopup -> open -> close or dismiss button -> closing (Open
// still true) -> hidden (Open false, then the hub's TransactionPopupClosed). The promo manager shows
// one transaction at a time and waits for Open to drop.
class TransactionPopup final : public engine::Component
{
public:
    using TransactionType = Transaction::TransactionType;

    static constexpr float ScaleDuration = 0.25f;
    static constexpr const char* SorryHeader = "SORRY!";

    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<engine::ui::Button> dismissButton;
    engine::Handle<engine::text::Label> dismissButtonLabel;
    engine::Handle<engine::text::Label> headerLabel;
    engine::Handle<engine::text::Label> bodyLabel;
    engine::Handle<engine::text::Label> prizeAmountLabel;
    engine::Handle<engine::ui::Image> backgroundImage;
    engine::Handle<engine::ui::Image> splashImage;
    engine::Handle<engine::ui::Image> prizeBgImage;
    engine::Handle<engine::ui::Image> prizeImage;
    // The part that scales in and out.
    engine::Handle<engine::ui::RectTransform> popupTransform;
    // Amount and icon; hidden for contests and for awards that came to nothing.
    engine::Handle<engine::Transform> prizePanel;
    engine::Handle<engine::access::AccessibleLabel> prizePanelAccessibleLabel;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    // Selected by the screen reader once the popup has opened.
    engine::Handle<engine::access::AccessibleElement> startItem;

    // True from the start of the opening until the end of the closing.
    bool Open = false;

    // Fills the popup from the transaction; does not show it.
    void Initialize(const Transaction& transaction);
    // Shows the popup: it scales in over ScaleDuration, then the screen reader selects startItem.
    void OpenPopup();
    // Scales the popup out over ScaleDuration, then hides it and raises TransactionPopupClosed. A
    // close while one runs, or while the popup is not open, does nothing.
    void ClosePopup();
    // Puts the skin's pictures and fonts on the frame and the buttons.
    void Reskin();
    // The skin's picture of that award; null for contests and for a picture the app does not have.
    std::shared_ptr<engine::ui::Sprite> GetPrizeSpriteFromType(TransactionType type) const;
    // The amount in plain digits and what it counts (" tokens", " hints", ...); empty for contests.
    static std::string GetPrizePanelAccessibleCopy(TransactionType type, std::int32_t amount);

protected:
    void Start() override;

private:
    // Skin, buttons and the hidden state, once, before the popup is first used.
    void SetUp();
    void Hide();
    void FinishClose();
    const Skins::TransactionPopupData* Skin() const { return _skin.get(); }
    void ShowPrizePanel(TransactionType type, std::int32_t amount);
    void SetPrizePanelActive(bool active);

    std::shared_ptr<const Skins::TransactionPopupData> _skin;
    bool _setUp = false;
    bool _closing = false;
};

} // namespace qor::Objects
