#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Object;
}
namespace engine::access
{
class AccessibleButton;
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

namespace Ftux
{

struct AvatarImage;

// The tutorials' speech bubble: an avatar in one of eight poses, a main text, an optional
// call-to-action line, an arrow, an optional popout picture, a dark tap-anywhere blocker behind it,
// a movable anchor and two screen-reader elements (the main text and a "next" button).
class FtuxDialogue final : public engine::Component
{
public:
    enum class AvatarImageName : std::int32_t
    {
        PointingUp = 0,
        PointingDown = 1,
        Happy = 2,
        Surprise = 3,
        Clapping = 4,
        Excited = 5,
        LookingUp = 6,
        HandsRaised = 7
    };
    VOR_ENUM_NAMES_IN_CLASS(AvatarImageName, PointingUp, PointingDown, Happy, Surprise, Clapping, Excited, LookingUp,
                            HandsRaised)

    static constexpr float BlockerVisibleAlpha = 0.7f;

    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<engine::text::Label> mainText;
    engine::Handle<engine::text::Label> callToActionText;
    engine::Handle<engine::ui::Image> avatarImage;
    engine::Handle<engine::ui::Image> popoutImage;
    engine::Handle<engine::Object> popoutObject;
    engine::Handle<engine::ui::Image> arrowImage;
    engine::Handle<engine::ui::Image> blockerImage;
    engine::Handle<engine::ui::Button> blockerBtn;
    engine::Handle<engine::ui::RectTransform> anchor;
    engine::Handle<engine::access::AccessibleLabel> accessibleMainTextLabel;
    engine::Handle<engine::access::AccessibleButton> accessibleNextBtn;
    std::vector<AvatarImage> avatarImages;

    void SetText(const std::string& text);
    void SetCallToActionText(const std::string& text);
    void SetCallToActionTextActive(bool active);
    // A pose missing from avatarImages leaves the sprite as it is.
    void SetAvatarSprite(AvatarImageName avatarImageName);
    void SetBlockerActive(bool active);
    void SetBlockerVisible(bool visible, float seconds);
    void SetBlockerBtnAction(std::function<void()> action);
    void ClearBlockerBtnAction();
    void SetArrowActive(bool active);
    void SetPopoutActive(bool active);
    void SetPopoutSprite(std::shared_ptr<engine::ui::Sprite> sprite);
    // Cumulative: adds the offset to both anchor corners of the bubble.
    void MoveAnchor(float x, float y);
    void ReaderEnableNextBtn(bool enabled);
    void ReaderSelectMainText();
    void ReaderSetNextBtnText();
    void Clear();

    // Text currently shown in the bubble (tests, tutorials).
    std::string Text() const;

protected:
    // The screen reader's "next" button stands in for a tap anywhere: it presses the blocker.
    void Start() override;
    void OnDestroy() override;

private:
    void PressBlocker();
};

// One pose of the bubble's avatar and its picture, set in the layout.
struct AvatarImage
{
    FtuxDialogue::AvatarImageName name = FtuxDialogue::AvatarImageName::PointingUp;
    std::shared_ptr<engine::ui::Sprite> sprite;
};

} // namespace Ftux
