#pragma once

#include "framework/records/GetDailyRewardResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/tween/Curve.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::text
{
class Label;
}
namespace engine::audio
{
class AudioClip;
}
namespace engine::ui
{
class AspectRatioFitter;
class Image;
class Button;
class CanvasGroup;
class RawImage;
class RectTransform;
} // namespace engine::ui
namespace qor::Utils
{
class ScalableObject;
}
namespace qor::Objects::Controllers::DailyPrize
{
class MaxEntriesPopupController;
}

namespace qor
{

// Once a day, on the player's first visit, offers a bonus of daily prize entries that grows with the
// number of consecutive days visited; a claim submits the bonus and opens the daily prize panel with
// the rewards streak. The day counts as done only once the bonus is recorded by the server.
class WelcomeEntriesPopupController final : public engine::Component
{
public:
    static inline WelcomeEntriesPopupController* Instance = nullptr;
    // The last readable daily visit status (the streak reads its count).
    static inline std::optional<Responses::GetDailyRewardResponse> DailyRewardResponse;

    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::CanvasGroup> blockerGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<Utils::ScalableObject> popupScalableObject;
    engine::Handle<engine::ui::RectTransform> popupTransform;
    std::optional<engine::Curve> popOpen;
    engine::Handle<engine::ui::RawImage> prizeImage;
    engine::Handle<engine::ui::AspectRatioFitter> prizeAspectRatio;
    engine::Handle<engine::text::Label> entriesLabel;
    engine::Handle<engine::text::Label> copyLabel;
    engine::Handle<engine::ui::Image> backgroundImage;
    engine::Handle<engine::ui::Image> backgroundEffectsImage;
    engine::Handle<engine::ui::Image> prizeBackgroundEffectsImage;
    engine::Handle<engine::ui::Image> prizeBorderImage;
    engine::Handle<engine::ui::Image> entriesContainerImage;
    engine::Handle<engine::ui::Image> copyContainerImage;
    engine::Handle<engine::ui::Image> claimBtnImage;
    engine::Handle<engine::ui::Image> divider;
    engine::Handle<engine::ui::Image> prizeMask;
    engine::Handle<engine::ui::Image> prizeOverlay;
    engine::Handle<engine::ui::Image> closeBtnImage;
    engine::Handle<engine::ui::Image> headerImage;
    engine::Handle<engine::ui::Image> entryContainerTicket;
    engine::Handle<engine::text::Label> headerLabelBg;
    engine::Handle<engine::text::Label> headerLabelFg;
    // The curved header's texts, laid out on a circle under one frame.
    engine::Handle<engine::text::Label> curvedHeaderLabelBg;
    engine::Handle<engine::text::Label> curvedHeaderLabelFg;
    engine::Handle<engine::text::Label> rulesBtnText;
    engine::Handle<engine::text::Label> factsBtnText;
    // The popup's sounds; the skin names the click, opening and closing ones.
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;
    engine::Handle<engine::ui::Button> claimBtn;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> rulesBtn;
    engine::Handle<engine::ui::Button> factsBtn;
    engine::Handle<Objects::Controllers::DailyPrize::MaxEntriesPopupController> maxEntriesPopupController;

    // GET "/v1/reward/daily"; a readable answer sets the visit count, the bonus and the buttons, anything
    // else keeps what was there.
    engine::Task<void> GetDailyRewardStatus();
    void InitBonus();
    void InitButtons();
    // Shows the popup after `delay`; a first-time user (unless forced) gets the bonus without it.
    void PopUi(float delay, bool forceShow);
    void HideUi(bool popPrizeUi);
    void ResetUi();
    // Fonts, sprites, sounds and the header's form from the skin (or its default).
    void Reskin();
    // Lays out again every curved text under the container (each object is switched off and on).
    static void UpdateCurvedText(engine::Transform* textContainer);
    // Plays every clip of the popup's list with that name, once at full volume.
    void PlaySoundEffect(const std::string& clipName);
    // Marks the day (when the bonus was recorded) and raises DailyRewardsFinished.
    void FinishDailyRewards();
    // "UConcurrentDays" = the visit count.
    void TrackVisits();

    int BonusAmount() const { return _bonusAmount; }
    int CurrentDay() const { return _currentDay; }
    // Whether today's bonus was recorded by the server.
    bool BonusRecorded() const { return _bonusRecorded; }

    // True unless the stored day is today's local date (device culture's short date).
    static bool IsEligible();
    // The bonus for a visit count from the configured values; none for no values or no count.
    static std::optional<int> BonusFor(int consecutive);
    static std::string PrizeName(const std::string& featuredPrize);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnMaxEntriesClosed();
    void SubmitBonus(bool updateEntries);
    static void StoreToday();

    std::string _buttonClickSfx;
    std::string _popOpenSfx;
    std::string _closeSfx;
    bool _curvedHeader = false;
    int _bonusAmount = 0;
    int _currentDay = 0;
    bool _bonusRecorded = false;
    static inline bool _claimed = false;
};

} // namespace qor
