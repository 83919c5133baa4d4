#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Object;
class Texture;
} // namespace engine
namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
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
class Button;
class CanvasGroup;
class RawImage;
} // namespace engine::ui

namespace qor
{
class DailyPrizeView;
}

namespace qor::Objects::Controllers::DailyPrize
{

// The entries doubler offer: a panel that slides up over the footer with the drawing date, the
// player's name and entry total, the prize and a question, and yes, no and close buttons. The choice
// goes back to the daily prize through the decision callback; once the daily prize has recorded the
// doubled entries it shows the accepted screen, which counts the total up.
class DailyDoublerController final : public engine::Component
{
public:
    using Decision = std::function<void(bool accept)>;

    enum class SoundEffects
    {
        ButtonClick = 0
    };
    VOR_ENUM_NAMES_IN_CLASS(SoundEffects, ButtonClick)

    // Screens at least this wide for their height (4:7) have no room for the prize picture.
    static constexpr float WideScreenRatio = 0.5714286f;

    engine::Handle<engine::ui::CanvasGroup> mainCanvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;
    engine::Handle<DailyPrizeView> dailyPrizeView;
    engine::Handle<engine::Object> blocker;
    engine::Handle<engine::ui::RawImage> prizeImage;
    engine::Handle<engine::Object> prizeImageObject;
    engine::Handle<engine::text::Label> headerDateLabel;
    engine::Handle<engine::text::Label> headerFirstNameLabel;
    engine::Handle<engine::text::Label> totalEntriesLabel;
    engine::Handle<engine::text::Label> prizeDetailLabel;
    engine::Handle<engine::text::Label> footerMessageLabel;
    engine::Handle<engine::ui::Button> yesBtn;
    engine::Handle<engine::ui::Button> noBtn;
    engine::Handle<engine::ui::Button> xBtn;
    engine::Handle<engine::access::AccessibleGroupRoot> acceptedUIGroupRoot;
    engine::Handle<engine::access::AccessibleLabel> acceptedAccessibleLabel;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;

    // Fills the panel and slides it in; `timeToDrawing` is in milliseconds, an empty footerMessage
    // asks the default question. Only this offer's decision is called, once.
    void OfferDailyDoubler(Decision decision, std::shared_ptr<engine::Texture> prizeTexture, std::int64_t timeToDrawing,
                           const std::string& firstName, float totalEntries, const std::string& prizeDetail,
                           const std::string& footerMessage);
    // The doubling is recorded: the total counts up from total − awarded, then the panel hides.
    void ShowAcceptedScreen(float entriesAwarded, float totalEntries);
    // The doubling could not be recorded: the panel stays hidden and stops holding the footer.
    void HideAcceptScreen();
    void HideUi();
    void PlaySoundEffect(SoundEffects clip);

    // "Sunday, Dec 20, 2026": English day name, the culture's month name cut to three letters.
    static std::string DrawingDateText(std::int64_t timeToDrawing);
    bool ShowsPrizePicture() const { return _screenResolution < WideScreenRatio; }

protected:
    void Start() override;

private:
    void SetSwivelLabels(std::int64_t timeToDrawing, const std::string& firstName, float totalEntries,
                         const std::string& prizeDetail, const std::string& footerMessage);
    void SetSwivelButtons();
    void Accept();
    void Decline();

    std::string _headerFirstNameText = ",\nyou have earned:";
    std::string _totalEntriesText = " Entries";
    std::string _prizeDetailText = "towards a ";
    std::string _footerMessageDefaultText =
        "WOULD YOU LIKE TO\n<size=110>DOUBLE YOUR ENTRIES</size>\nBY WATCHING A 30 SECOND VIDEO?";
    Decision _decision;
    float _screenResolution = 0;
};

} // namespace qor::Objects::Controllers::DailyPrize
