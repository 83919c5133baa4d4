/*
 * Holds a notice on screen until the player either declines or comes back with an account. Init
 * binds the three buttons, resets two flags and subscribes to the user-load and lobby-ready
 * events. The sign-in and register buttons only open their flows; the end comes later, when
 * UserLoaded and LobbyReloaded have each set a flag and DataLoaded finds both. Declining drops the
 * subscriptions and ends at once. An unfinished registration tutorial is told of each button
 * choice along the way.
 */
#include "game/sequences/TokenCap.h"

#include "game/data/DataManager.h"
#include "game/data/GameEndInfo.h"
#include "game/level/SceneParts.h"
#include "game/lobby/LobbyController.h"
#include "game/sequences/RegComplete.h"
#include "game/shell/QorFrameworkController.h"
#include "game/tutorials/RegistrationFtux.h"
#include "game/widgets/DynamicNumberContainer.h"

#include "framework/account/UserFlow.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace AnimationSequences
{

using Controller::LobbyController;
using PersistentData::GameEndInfo;

void TokenCap::Start()
{
    BaseAnimationSequence::Start();
    // Makes the screen reader begin with the message and not with a balance or a button.
    if (auto* ada = messageLabelAda.Get())
        engine::access::ScreenReader::Instance().SetStartItem(ada);
}

void TokenCap::OnDestroy()
{
    // The hub's events outlive the scene.
    qor::Qor::UserLoadedEvent.RemoveAllBoundTo(this);
    LobbyController::LobbyInitialized.RemoveAllBoundTo(this);
}

// Checked at every use, since the tutorial may finish or disappear while the notice is up.
Ftux::RegistrationFtux* TokenCap::OpenTutorial() const
{
    Ftux::RegistrationFtux* tutorial = _registrationFtux.Get();
    return tutorial && !tutorial->IsFinished() ? tutorial : nullptr;
}

void TokenCap::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    for (const auto& balance : {topBalanceLabel, mainBalanceLabel})
        if (balance)
            balance->SetInitialText(static_cast<float>(GameEndInfo::TrueTokenBalance));
    BindButton(loginBtn.Get(), [this] { LoginBtnClick(); });
    BindButton(registrationBtn.Get(), [this] { RegisterBtnClick(); });
    BindButton(noThanksBtn.Get(), [this] { NoThanksBtnClick(); });
    // Cleared before subscribing, so a flag left from an earlier showing cannot stand in for a new
    // event.
    _userLoaded = false;
    _lobbyLoaded = false;
    // A showing never stacks a second subscription on one left by the last.
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &TokenCap::UserLoaded);
    qor::Qor::UserLoadedEvent += engine::Bind(this, &TokenCap::UserLoaded);
    // Assignment replaces whatever listener was set, so this event needs no removal first, unlike
    // the one above.
    LobbyController::LobbyInitialized = engine::Bind(this, &TokenCap::LobbyReloaded);

    // The stored record is edited in place and saved whole, so its other fields keep their values.
    // This happens on showing, so the day counts as used whichever button is tapped.
    auto& stored = Utils::DataManager::GetPersistentData();
    stored.maxTokenShownDate = TodayShortDate();
    Utils::DataManager::SavePersistentData(stored);
    ToggleScreen(1, true);
    // Looked up on every showing; without a framework the handle is empty and the tutorial calls
    // are skipped.
    auto* framework = Controller::QorFrameworkController::GetFramework();
    _registrationFtux = framework ? framework->RegistrationFtuxObj : engine::Handle<Ftux::RegistrationFtux>();
}

// Ends nothing itself: the screen stays until the load events arrive, so a player who backs out
// can still choose another button.
void TokenCap::LoginBtnClick()
{
    qor::Qor::LoadLogin();
    if (auto* tutorial = OpenTutorial())
        tutorial->SignInStep();
}

void TokenCap::RegisterBtnClick()
{
    if (qor::UserFlow::Instance)
        qor::UserFlow::Instance->LoadDefaultRegistrationForm();
    if (auto* tutorial = OpenTutorial())
        tutorial->RegistrationStep(false);
}

void TokenCap::NoThanksBtnClick()
{
    // Unsubscribed before ending, so a user load or lobby reload that arrives late cannot end the
    // screen a second time.
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &TokenCap::UserLoaded);
    LobbyController::LobbyInitialized = nullptr;
    // One end per showing: the buttons stay bound until the next Init otherwise.
    for (auto* button : {loginBtn.Get(), registrationBtn.Get(), noThanksBtn.Get()})
        if (button)
            button->onClick.RemoveAllListeners();
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
    if (auto* tutorial = OpenTutorial())
        tutorial->SkipRegistrationStep();
}

// The argument is ignored because DataLoaded reads the current user from the user service,
// whichever event comes last.
void TokenCap::UserLoaded(const qor::Objects::QorUser& /*user*/)
{
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &TokenCap::UserLoaded);
    BaseAnimationSequence::PreEndSequence();
    _userLoaded = true;
    DataLoaded();
}

void TokenCap::LobbyReloaded()
{
    LobbyController::LobbyInitialized = nullptr;
    _lobbyLoaded = true;
    DataLoaded();
}

// Called once by each event. If the user loads first, that call returns here with the lobby flag
// still false, and the lobby's call passes; the reverse order works the same way.
void TokenCap::DataLoaded()
{
    if (!_userLoaded || !_lobbyLoaded)
        return;
    const auto& user = qor::QorUserService::User;
    // Strictly above MINI_REG: a user at exactly that level, or no user at all, gets no completion
    // screen. The screen is queued before EndSequence so that it is waiting when this one leaves.
    if (user && static_cast<int>(user->RegLevel) > static_cast<int>(qor::Qor::UserRegLevels::MINI_REG))
        AddToAnimation(regComplete.Get());
    EndSequence();
}

void TokenCap::BuildLayout()
{
    using namespace Controller::SceneParts;
    engine::Object* screen = &GetObject();
    // The counter animates the object's own rect and writes to a child label, so moving the
    // container carries its number along.
    auto balance = [screen](std::string name, engine::Vector2 size, engine::Vector2 position)
    {
        engine::Object* object = Placed(std::move(name), screen, size, position);
        auto* counter = object->AddComponent<GameObjects::DynamicNumberContainer>();
        counter->containerRect = &Rect(object);
        counter->label = Text("Value", object);
        return counter;
    };
    topBalanceLabel = balance("Top Balance", {400, 100}, {300, 850});
    Text("Header", Placed("Header Holder", screen, {900, 160}, {0, 560}))
        ->SetText("DAILY TOKEN LIMIT REACHED!");
    mainBalanceLabel = balance("Main Balance", {700, 160}, {0, 340});
    engine::Object* messageHolder = Placed("Message Holder", screen, {900, 300}, {0, 60});
    // One string feeds both the visible label and the reader's label, which keeps what is read
    // aloud equal to what is shown.
    const char* copy = "Sign in or register to keep earning tokens and entries today!";
    Text("Message", messageHolder)->SetText(copy);
    messageLabelAda = AdaLabel("Message Ada", messageHolder);
    messageLabelAda->SetText(copy);
    auto button = [screen](std::string name, engine::Vector2 position, const char* label)
    {
        engine::ui::Button* b = ButtonObject(std::move(name), screen, {400, 140}, position);
        Text("Label", &b->GetObject())->SetText(label);
        return b;
    };
    // Steps of 160 between buttons 140 high leave a gap of 20.
    loginBtn = button("Login Button", {0, -400}, "SIGN IN");
    registrationBtn = button("Register Button", {0, -560}, "REGISTER");
    noThanksBtn = button("No Thanks Button", {0, -720}, "NO THANKS");
}

} // namespace AnimationSequences
