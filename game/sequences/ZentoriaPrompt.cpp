/*
 * Runs the registration prompt and waits for two events that may come in either order: the user
 * load and the lobby's initialization. Each sets its flag and calls DataLoaded, which goes on only
 * when both are set and then either claims the reward or just ends. Reset subscribes to both at
 * the start of a showing, each handler unsubscribes itself when it fires, and Decline drops both.
 * Accept takes the buttons away, and UserFlowClosed gives them back if no user was loaded.
 */
#include "game/sequences/ZentoriaPrompt.h"

#include "game/data/GameEndInfo.h"
#include "game/level/SceneParts.h"
#include "game/lobby/LobbyController.h"
#include "game/sequences/RegComplete.h"
#include "game/sequences/ZentoriaEntries.h"
#include "game/shell/LoaderController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/tutorials/RegistrationFtux.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/LayeredText.h"

#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace AnimationSequences
{

using Controller::LobbyController;
using PersistentData::GameEndInfo;

// Asked anew at each use, because the tutorial can finish or disappear while the prompt is open;
// null tells the caller to leave it alone.
Ftux::RegistrationFtux* ZentoriaPrompt::OpenTutorial() const
{
    Ftux::RegistrationFtux* tutorial = _registrationFtux.Get();
    return tutorial && !tutorial->IsFinished() ? tutorial : nullptr;
}

// Covers whatever point the prompt had reached: the flow-closed subscription made by Accept is
// taken off only here.
void ZentoriaPrompt::OnDestroy()
{
    // The hub's events outlive the scene.
    qor::Qor::UserLoadedEvent.RemoveAllBoundTo(this);
    qor::Qor::UserFlowClosedEvent.RemoveAllBoundTo(this);
    LobbyController::LobbyInitialized.RemoveAllBoundTo(this);
}

// Reset goes first, so the screen is hidden with its frame at zero scale before it is shown and
// Opening grows it. Without a framework the tutorial handle is emptied, and OpenTutorial then
// answers null.
void ZentoriaPrompt::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    Reset();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    ToggleScreen(1, true);
    Opening();
    auto* framework = Controller::QorFrameworkController::GetFramework();
    _registrationFtux = framework ? framework->RegistrationFtuxObj : engine::Handle<Ftux::RegistrationFtux>();
}

void ZentoriaPrompt::Reset()
{
    ToggleScreen(0, false);
    if (auto* c = confetti.Get())
        c->SetAttributes(0.2f, 0.1f, 0.2f, engine::Ease::OutBack);
    if (auto* rect = frame.Get())
        rect->SetLocalScale(engine::Vector3::Zero());
    BindButtons();
    // A flag left from a former showing would let DataLoaded go on after only one of the two
    // events.
    _userLoaded = false;
    _lobbyLoaded = false;
    // A showing never stacks a second subscription on one left by the last.
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &ZentoriaPrompt::UserLoaded);
    qor::Qor::UserLoadedEvent += engine::Bind(this, &ZentoriaPrompt::UserLoaded);
    // Assigned instead of added, so it replaces what the event held and needs no removal first;
    // the user event above keeps its other listeners.
    LobbyController::LobbyInitialized = engine::Bind(this, &ZentoriaPrompt::LobbyReloaded);
}

void ZentoriaPrompt::Opening()
{
    HideDailyPrizeFooterWhenLoading();
    if (auto* rect = frame.Get())
    {
        engine::Handle<ZentoriaPrompt> self(this);
        // The screen reader moves to the header only once the frame has its full size. The handle
        // covers a prompt that is gone before the tween completes.
        engine::Tweens::Scale(*rect, 1.0f, OpenSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete(
                [self]
                {
                    if (self)
                        if (auto* ada = self->headerMessageLabelAda.Get())
                            engine::access::ScreenReader::Instance().SelectElement(ada);
                });
    }
    if (auto* c = confetti.Get())
        c->Spray(false);
}

void ZentoriaPrompt::BindButtons()
{
    BindButton(acceptBtn.Get(), [this] { Accept(); });
    BindButton(declineBtn.Get(), [this] { Decline(); });
}

// Taking both listeners off after one choice keeps a second tap from opening registration twice or
// declining after an accept.
void ZentoriaPrompt::ClearButtons()
{
    for (auto* button : {acceptBtn.Get(), declineBtn.Get()})
        if (button)
            button->onClick.RemoveAllListeners();
}

// Subscribes to the closing of the flow before opening it, so even a flow that closes at once is
// heard.
void ZentoriaPrompt::Accept()
{
    ClearButtons();
    qor::Qor::UserFlowClosedEvent = engine::Bind(this, &ZentoriaPrompt::UserFlowClosed);
    qor::Qor::LoadRegistration(qor::Qor::UserRegLevels::FULL_REG_GOLD);
    if (auto* tutorial = OpenTutorial())
        tutorial->RegistrationStep(false);
}

// With a user loaded nothing is done here, as UserLoaded carries the prompt on.
void ZentoriaPrompt::UserFlowClosed(bool userLoaded)
{
    // Closed without a new user: the player may try again or decline.
    if (!userLoaded)
        BindButtons();
}

// Closing is split in two: the first step runs as soon as the user is there, while EndSequence
// waits until DataLoaded has both events. Unsubscribing first keeps a further user load from
// running the first step again.
void ZentoriaPrompt::UserLoaded(const qor::Objects::QorUser& /*user*/)
{
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &ZentoriaPrompt::UserLoaded);
    BaseAnimationSequence::PreEndSequence();
    _userLoaded = true;
    DataLoaded();
}

void ZentoriaPrompt::LobbyReloaded()
{
    LobbyController::LobbyInitialized = nullptr;
    _lobbyLoaded = true;
    DataLoaded();
}

// If the lobby comes first, its call returns here with _userLoaded still false, and the later
// UserLoaded call passes; the other order works the same way.
void ZentoriaPrompt::DataLoaded()
{
    if (!_userLoaded || !_lobbyLoaded)
        return;
    const auto& user = qor::QorUserService::User;
    // No user, another registration level or an empty token leaves nothing to claim, so the prompt
    // ends as dismissed.
    if (!user || user->RegLevel != qor::Qor::UserRegLevels::FULL_REG_GOLD || GameEndInfo::FirstGameplayToken.empty())
    {
        qor::Qor::Track("SweepsEntry_Dismissed", {});
        EndSequence();
        return;
    }
    // Tracked when the claim is sent, before its answer is known.
    qor::Qor::Track("SweepsEntry_Earned", {{"Name", GameEndInfo::zentoriaRewardKey}});
    auto onReward = [this](const Responses::GameRewardResponse* response) { OnGameReward(response); };
    StartTask(GameReward(GameEndInfo::FirstGameplayToken, std::move(onReward), false));
}

// Both screens go to the front of the queue, so the one added last plays first. Without a response
// only the registration-complete screen is added. EndSequence comes last, when the queue already
// holds what follows.
void ZentoriaPrompt::OnGameReward(const Responses::GameRewardResponse* response)
{
    if (response)
        AddToAnimation(zentoriaEntries.Get());
    AddToAnimation(regComplete.Get());
    if (auto* loader = Controller::LoaderController::GetLoader())
        loader->HideLoader();
    EndSequence();
}

// Drops both subscriptions before ending, so a user load or lobby reload that comes later cannot
// start a claim for a declined offer.
void ZentoriaPrompt::Decline()
{
    ClearButtons();
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &ZentoriaPrompt::UserLoaded);
    LobbyController::LobbyInitialized = nullptr;
    qor::Qor::Track("SweepsEntry_Dismissed", {});
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
    if (auto* tutorial = OpenTutorial())
        tutorial->SkipRegistrationStep();
}

void ZentoriaPrompt::BuildLayout()
{
    using namespace Controller::SceneParts;
    engine::Object* screen = &GetObject();
    engine::Object* confettiObject = Placed("Confetti", screen, {10, 10}, {0, 400});
    // Eight pieces run from x = -350 to 350 in steps of 100, alternately above and below the
    // centre.
    for (int i = 0; i < 8; ++i)
        Picture(Placed("Piece " + std::to_string(i), confettiObject, {24, 24},
                       {static_cast<float>(-350 + i * 100), static_cast<float>(i % 2 == 0 ? 180 : -180)}));
    confetti = confettiObject->AddComponent<GameObjects::ConfettiController>();

    engine::Object* frameObject = Placed("Frame", screen, {960, 1400}, {0, 0});
    frame = &Rect(frameObject);
    Picture(Stretched("Frame Background", frameObject));
    // Gives each text a holder that carries its size and place, so "Header" stands inside "Header
    // Holder".
    auto layered =
        [frameObject](std::string name, engine::Vector2 size, engine::Vector2 position, const char* copy)
    {
        GameObjects::LayeredText* text = Layered(name, Placed(name + " Holder", frameObject, size, position));
        text->Init(copy);
        return text;
    };
    header = layered("Header", {900, 160}, {0, 540}, "ALMOST THERE!");
    subHeader = layered("Sub Header", {900, 120}, {0, 400}, "Complete your registration");
    message = layered("Message", {860, 360}, {0, 120}, "Register to claim your free Zentoria entry!");
    footer = layered("Footer", {860, 120}, {0, -560}, "It only takes a minute.");
    // One spoken line joins the header and the message; Opening selects this label.
    headerMessageLabelAda = AdaLabel("Header Message Ada", &header->GetObject());
    headerMessageLabelAda->SetText("Almost there! Register to claim your free Zentoria entry!");

    acceptBtn = ButtonObject("Accept Button", frameObject, {500, 150}, {0, -260});
    buttonLabel = Layered("Button Label", &acceptBtn->GetObject());
    buttonLabel->Init("REGISTER");
    declineBtn = ButtonObject("Decline Button", frameObject, {400, 110}, {0, -420});
    Text("Label", &declineBtn->GetObject())->SetText("NO THANKS");
}

} // namespace AnimationSequences
