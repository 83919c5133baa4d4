#pragma once

#include "framework/records/Contest.h"

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Texture;
}
namespace engine::access
{
class AccessibleLabel;
}
namespace engine::audio
{
class AudioClip;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class AspectRatioFitter;
class Image;
class RawImage;
class RectTransform;
} // namespace engine::ui
namespace qor::Skins
{
struct Gradient;
}

namespace qor
{

// One box of the more-winners list: a past drawing's prize picture and name, its date and its winner,
// or a pending look while the winner is not announced yet.
class PrizeBoxView final : public engine::Component
{
public:
    enum class PrizeBox
    {
        Previous = 0,
        Progress = 1,
        Current = 2
    };
    VOR_ENUM_NAMES_IN_CLASS(PrizeBox, Previous, Progress, Current)
    enum class SoundEffects
    {
        PrizeSlide = 0
    };
    VOR_ENUM_NAMES_IN_CLASS(SoundEffects, PrizeSlide)

    // Box aspect ratios: with an announced winner, and with a custom pending picture.
    static constexpr float NormalAspectRatio = 3.680269f;
    static constexpr float PendingAspectRatio = 2.8f;
    static constexpr const char* PendingName = "Drawing In Progress";

    engine::Handle<engine::ui::RectTransform> prizeImageTransform;
    engine::Handle<engine::ui::RectTransform> prizeInfoTransform;
    engine::Handle<engine::ui::RectTransform> gwyNumberTransform;

    engine::Handle<engine::ui::Image> background;
    engine::Handle<engine::ui::Image> pendingGradient;
    engine::Handle<engine::ui::Image> pendingUpperGradient;
    engine::Handle<engine::ui::Image> pendingLowerGradient;
    engine::Handle<engine::ui::Image> customPendingImage;
    engine::Handle<engine::ui::Image> innerBorderImage;
    engine::Handle<engine::ui::Image> outerBorderImage;
    engine::Handle<engine::ui::Image> prizeImageBorder;
    engine::Handle<engine::ui::RawImage> prizeImage;

    engine::Handle<engine::text::Label> dateLabel;
    engine::Handle<engine::text::Label> nameLabel;
    engine::Handle<engine::text::Label> locationLabel;
    engine::Handle<engine::text::Label> pendingLabel;
    engine::Handle<engine::text::Label> prizeLabel;
    engine::Handle<engine::text::Label> entriesLabel;
    engine::Handle<engine::text::Label> gwyNumberLabel;

    engine::Curve animationCurve;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;
    engine::Handle<engine::ui::AspectRatioFitter> boxAspectRatioFitter;
    engine::Handle<engine::ui::AspectRatioFitter> prizeAspectRatioFitter;
    engine::Handle<engine::access::AccessibleLabel> accessibleLabel;

    // Colours and the custom pending picture from the box skin.
    void Reskin();
    void SetStatus(PrizeBox status) { _prizeStatus = status; }
    PrizeBox Status() const { return _prizeStatus; }
    // The most recent drawing's box, filled by its status.
    void SetData(const Responses::Contest& contest, int userEntries, const std::shared_ptr<engine::Texture>& prizeTexture);
    // An older drawing's box.
    void SetPreviousWinnerData(const Responses::Contest& contest, const std::shared_ptr<engine::Texture>& prizeTexture);
    // Two keys fill the single gradient image; three or more split it at the midpoint colour.
    void SetPendingWinnerBackgroundGradient(const Skins::Gradient& gradient);

    engine::Sequence SlideOpen();
    void SlideClose();
    void PlaySoundEffect(SoundEffects clipName);

    // The screen reader's text of the box before its placeholders are filled: {0} the winner's
    // name line, {1} the prize name.
    const std::string& AccessiblePrefix() const { return _accessiblePrefix; }
    // The text the reader speaks.
    std::string AccessibleText() const;

    // Whether a contest's winner is still to be announced.
    static bool IsPendingWinner(const Responses::Contest& contest);

protected:
    void Awake() override;
    void Start() override;

private:
    void SetWinnerLine(const Responses::Winner& winner);
    void SetGwyLine(const Responses::Winner& winner);
    void AnnouncedLook();
    void PendingLook();
    void CommonEnd(const Responses::Contest& contest, const std::shared_ptr<engine::Texture>& prizeTexture);
    void SetAccessiblePrefix(std::string prefix);

    std::string _accessibleLabelPrefix;
    std::string _accessiblePrefix;
    engine::Vector3 _prizeImageOriginalPos;
    PrizeBox _prizeStatus = PrizeBox::Previous;
    bool _customPendingBackground = false;
};

} // namespace qor
