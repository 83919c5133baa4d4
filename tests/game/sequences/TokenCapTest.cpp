/*
 * Drives the token-cap notice and the registration-complete screen through a QueueProbe, which
 * counts how often a screen ends and keeps what it pushes to the queue. The tests press buttons by
 * invoking their click events and raise the user, lobby and flow events by hand, so each order of
 * arrival can be chosen. Sign-in leaves the notice open until both a loaded user and the lobby
 * have been announced, and the user's level then decides whether registration-complete is queued.
 * The current user and the events are static, so they are shared by the screens, the tutorial and
 * the tests.
 */
#include "../base/GameSceneFixture.h"
#include "QueueProbe.h"

#include "game/sequences/RegComplete.h"
#include "game/sequences/TokenCap.h"
#include "game/tutorials/RegistrationFtux.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/DynamicNumberContainer.h"

#include "framework/records/QorUser.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <deque>
#include <string>

namespace
{

using AnimationSequences::BaseAnimationSequence;
using AnimationSequences::RegComplete;
using AnimationSequences::TokenCap;
using PersistentData::GameEndInfo;
using Levels = qor::Qor::UserRegLevels;

// The token-cap notice and the registration-complete screen, laid out as the game scenes lay them
// out, with the framework host's registration tutorial.
class TokenCapNotice : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        regComplete = Screen<RegComplete>("Reg Complete");
        regComplete->BuildLayout();
        cap = Screen<TokenCap>("Token Cap");
        cap->BuildLayout();
        cap->regComplete = regComplete;
        host = AddHost();
        tutorial = Ui("Registration Ftux")->AddComponent<Ftux::RegistrationFtux>();
        host->RegistrationFtuxObj = tutorial;
        RT().Step(0.016f);
    }

    // The canvas group and group root are assigned here so that they are in place before the
    // caller runs BuildLayout.
    template <class T> T* Screen(const std::string& name)
    {
        auto* object = Ui(name);
        auto* screen = object->AddComponent<T>();
        screen->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        screen->groupRoot = object->AddComponent<engine::access::AccessibleGroupRoot>();
        return screen;
    }

    // Invokes the click event directly, so a repeated press has an effect only while a listener is
    // still bound.
    static void Press(engine::ui::Button* button) { button->onClick.Invoke(); }

    // The user is stored before the event is raised, so a listener finds the same level in its
    // argument and in the service.
    static void LoadUser(Levels level)
    {
        qor::Objects::QorUser user;
        user.RegLevel = level;
        qor::QorUserService::User = std::make_shared<qor::Objects::QorUser>(user);
        qor::Qor::UserLoadedEvent.Invoke(user);
    }

    RegComplete* regComplete = nullptr;
    TokenCap* cap = nullptr;
    Controller::QorFrameworkController* host = nullptr;
    Ftux::RegistrationFtux* tutorial = nullptr;
};

TEST_F(TokenCapNotice, OpensWithTheTrueBalanceAndMarksTheDay)
{
    GameEndInfo::TrueTokenBalance = 12345;
    EXPECT_EQ(engine::access::ScreenReader::Instance().StartItem(), cap->messageLabelAda.Get());
    QueueProbe probe;
    probe.Start(*cap);
    EXPECT_TRUE(cap->IsShowing());
    EXPECT_EQ(cap->topBalanceLabel->label->Text(), "12,345");
    EXPECT_EQ(cap->mainBalanceLabel->label->Text(), "12,345");
    // The day is stored on showing, before any button has been pressed.
    EXPECT_EQ(Utils::DataManager::GetPersistentData().maxTokenShownDate,
              BaseAnimationSequence::TodayShortDate());

    // Sign-in and registration open the forms while the notice stays up; a flow closed without a
    // login leaves it as it is.
    Press(cap->loginBtn.Get());
    Press(cap->registrationBtn.Get());
    EXPECT_TRUE(tutorial->InProgress());
    qor::Qor::UserFlowClosedEvent.Invoke(false);
    EXPECT_EQ(probe.ends, 0);
    EXPECT_TRUE(cap->IsShowing());
    // Exactly one listener means the closed flow neither unbound the button nor bound it a second
    // time.
    EXPECT_EQ(cap->noThanksBtn->onClick.ListenerCount(), 1);
}

TEST_F(TokenCapNotice, AnUpgradeAboveLevelTwoQueuesRegistrationComplete)
{
    // The level names do not give their order: FULL_REG_SILVER queues nothing, while MINI_REG_PLUS
    // queues registration-complete.
    const struct
    {
        Levels level;
        bool lobbyFirst;
        bool regComplete;
    } cases[] = {
        {Levels::Guest, false, false},        {Levels::FULL_REG_SILVER, true, false},
        {Levels::MINI_REG, false, false},     {Levels::MINI_REG_PLUS, true, true},
        {Levels::FULL_REG_GOLD, false, true},
    };
    for (const auto& c : cases)
    {
        // The probe's callbacks hold its address, so the notice has to end within the pass, before
        // this probe goes out of scope.
        QueueProbe probe;
        probe.Start(*cap);
        Press(cap->loginBtn.Get());
        if (c.lobbyFirst)
            Controller::LobbyController::LobbyInitialized.Invoke();
        LoadUser(c.level);
        // Whichever event comes second ends the notice. With the lobby first, loading the user
        // brings the count to 1 at once; otherwise it stays 0 until the lobby follows.
        EXPECT_EQ(probe.ends, c.lobbyFirst ? 1 : 0);
        if (!c.lobbyFirst)
            Controller::LobbyController::LobbyInitialized.Invoke();
        EXPECT_EQ(probe.queue.size(), c.regComplete ? 1u : 0u) << static_cast<int>(c.level);
        EXPECT_EQ(probe.ends, 1) << static_cast<int>(c.level);
        LoadUser(c.level); // nothing is left listening
        EXPECT_EQ(probe.ends, 1);
    }
}

TEST_F(TokenCapNotice, NoThanksEndsOnceAndLetsTheTutorialSayLater)
{
    bool skipped = false;
    tutorial->SkippedEvent += [&skipped] { skipped = true; };
    QueueProbe probe;
    probe.Start(*cap);
    Press(cap->noThanksBtn.Get());
    Press(cap->noThanksBtn.Get());
    EXPECT_EQ(probe.ends, 1);
    EXPECT_TRUE(skipped);
    EXPECT_FALSE(cap->IsShowing());
    // The two events that complete a sign-in must change nothing once the notice has been
    // declined.
    LoadUser(Levels::FULL_REG_GOLD);
    Controller::LobbyController::LobbyInitialized.Invoke();
    EXPECT_EQ(probe.ends, 1);
    EXPECT_TRUE(probe.queue.empty());
}

TEST_F(TokenCapNotice, RegistrationCompleteSpraysConfettiAndPlayNowEndsIt)
{
    QueueProbe probe;
    probe.Start(*regComplete);
    EXPECT_TRUE(regComplete->IsShowing());
    RT().RunFrames(40, 0.1f); // the confetti has landed where the layout put it
    engine::Object* piece = regComplete->confetti->GetObject().GetChild(0);
    EXPECT_FLOAT_EQ(piece->GetTransform().LocalScale().x, 1.0f);
    Press(regComplete->playNowBtn.Get());
    Press(regComplete->playNowBtn.Get());
    EXPECT_EQ(probe.ends, 1);
    EXPECT_FALSE(regComplete->IsShowing());
    // The next showing binds the button again.
    probe.Start(*regComplete);
    Press(regComplete->playNowBtn.Get());
    // Three presses over two showings make two ends, because the second press of the first showing
    // found nothing bound.
    EXPECT_EQ(probe.ends, 2);
}

} // namespace
