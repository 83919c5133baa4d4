/*
 * Builds the level scene as a tree of objects and stores pointers to its parts in the controller
 * and widget fields. Small local builders each make one subtree and return its component, and
 * Build joins them. The play area hangs under a content object, while the splash, confirmation,
 * celebrations and popups are its siblings under the root. Order matters twice: the grid and wheel
 * must exist before the boosters are given pointers to them, and siblings made later draw over
 * earlier ones.
 */
#include "game/level/LevelSceneBuilder.h"

#include "game/level/BonusWordCounter.h"
#include "game/level/BonusWordFound.h"
#include "game/level/DailyChallengeTimer.h"
#include "game/level/EarnUtilsPopup.h"
#include "game/level/HintButton.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/widgets/ParticleEffect.h"
#include "game/level/SceneParts.h"
#include "game/level/ShuffleButton.h"
#include "game/level/ThemeWordFound.h"
#include "game/level/ThemeWordMessage.h"
#include "game/level/WellDone.h"
#include "game/level/WordGoalMeter.h"
#include "game/level/WordGridController.h"
#include "game/sequences/CollectTokens.h"
#include "game/sequences/DailyChallengeGameEnd.h"
#include "game/sequences/InterstitialAd.h"
#include "game/sequences/LevelComplete.h"
#include "game/sequences/LevelGameEnd.h"
#include "game/sequences/RegComplete.h"
#include "game/sequences/RewardedAd.h"
#include "game/sequences/TokenCap.h"
#include "game/sequences/Zentoria.h"
#include "game/sequences/ZentoriaEntries.h"
#include "game/sequences/ZentoriaPrompt.h"
#include "game/tutorials/EarnUtilsFtux.h"
#include "game/tutorials/FtuxDialogue.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/LayeredText.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/text/FontAsset.h"
#include "engine/text/Label.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string>

namespace Controller
{

namespace
{

using engine::Object;
using engine::Vector2;
using engine::ui::RectTransform;

using namespace SceneParts;

// --- boosters ----------------------------------------------------------------------------------------

GameObjects::EarnUtilsPopup* BuildEarnPopup(const std::string& name, Object* parent)
{
    // Used twice, once per booster, so the two popups share a layout but no objects.
    Object* root = Stretched(name, parent);
    auto* popup = root->AddComponent<GameObjects::EarnUtilsPopup>();
    popup->popupCanvas = HiddenGroup(root);
    Picture(Stretched("Shade", root));
    // The layout group on this body arranges its children vertically, so the order in which they
    // are created below is their order from top to bottom.
    Object* body = Placed("Main Group", root, {800, 700});
    popup->mainGroup = body->AddComponent<engine::ui::VerticalLayoutGroup>();
    popup->headerMessageBg = Text("Header Background", Placed("Header Bg", body, {700, 200}));
    popup->headerMessage = Text("Header", Placed("Header", body, {700, 200}));
    popup->footerMessage = Text("Footer", Placed("Footer", body, {700, 120}));
    popup->acceptButton = ButtonObject("Accept Button", body, {400, 120});
    Text("Label", &popup->acceptButton->GetObject())->SetText("WATCH");
    // Parented to the root and not to the body, so the layout group does not move it and its own
    // offset of (340, 300) stands.
    popup->closeButton = ButtonObject("Close Button", root, {120, 120}, {340, 300});
    popup->groupRoot = GroupRoot(root);
    popup->headerLabelAda = Ui("Header Ada", root)->AddComponent<engine::access::AccessibleLabel>();
    return popup;
}

// TFtux must be a component with canvasGroup, accessibleUIGroupRoot and startingDialogue fields.
// Both coaching types passed in by Build meet this; another type without those fields would fail
// to compile.
template <class TFtux>
TFtux* BuildEarnFtux(const std::string& name, Object* parent)
{
    Object* root = Stretched(name, parent);
    auto* ftux = root->AddComponent<TFtux>();
    // Alpha zero makes the coaching transparent, but the object itself stays active.
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    ftux->canvasGroup = group;
    ftux->accessibleUIGroupRoot = GroupRoot(root);
    Ftux::FtuxDialogue* bubble = DialogueBubble(root, 200);
    ftux->startingDialogue = bubble;
    return ftux;
}

// The twin's visible parts: the button itself (with the booster component on it, so that the
// coaching can lift it), its icon and its counter badge.
template <class TButton>
TButton* BuildBoosterButton(const std::string& name, Object* parent, Vector2 position, engine::ui::Button*& button,
                            engine::Transform*& countContainer, engine::text::Label*& countLabel)
{
    // Hint and shuffle name their button and badge fields differently, so this template cannot set
    // them itself. It passes the parts back through the three reference parameters and sets only
    // the icon; the caller must wire the rest.
    Object* root = Placed(name, parent, {170, 170}, position);
    button = ButtonOn(root);
    auto* booster = root->AddComponent<TButton>();
    booster->icon = Picture(Placed("Icon", root, {120, 120}));
    Object* badge = Placed("Count", root, {70, 70}, {60, 60});
    Picture(badge);
    countContainer = &badge->GetTransform();
    countLabel = Text("Count Label", badge);
    return booster;
}

// --- celebrations ------------------------------------------------------------------------------------

LevelComponents::BonusWordCounter* BuildBonusMeter(Object* parent)
{
    // Has the same size and height as the hint button, at x -430 instead of 430, so the two face
    // each other across the play area.
    Object* root = Placed("Bonus Word Counter", parent, {170, 170}, {-430, -130});
    auto* meter = root->AddComponent<LevelComponents::BonusWordCounter>();
    meter->mainCanvas = root->AddComponent<engine::ui::CanvasGroup>();
    Object* star = Placed("Star", root, {170, 170});
    Picture(star);
    meter->mainRect = &Rect(star);
    meter->labelText = Layered("Label", Placed("Label Holder", root, {200, 80}, {0, -120}));
    meter->topLabelText = Layered("Top Label", Placed("Top Label Holder", root, {200, 80}, {0, 120}));
    // The counter is a child of the star, so it follows whatever movement or scaling is applied to
    // mainRect. The labels hang from the root and stay put.
    meter->counterText = Text("Counter", Placed("Counter Holder", star, {100, 100}));
    meter->bonusWordLabelCanvas = Placed("Label Canvas", root, {200, 80})->AddComponent<engine::ui::Canvas>();
    Object* glow = Placed("Glow Trail", root, {40, 40});
    Picture(glow);
    meter->glowTrail = &Rect(glow);
    meter->groupRoot = GroupRoot(root);
    return meter;
}

// Makes one message object per praise text. The returned component is given its canvas group but
// no list of messages; they are tied to it only by being children of the same root.
LevelComponents::ThemeWordFound* BuildThemeWordFound(Object* parent)
{
    Object* root = Stretched("Theme Word Found", parent);
    auto* found = root->AddComponent<LevelComponents::ThemeWordFound>();
    found->mainCanvasGroup = HiddenGroup(root);
    for (const char* copy : {"Great!", "Awesome!", "Amazing!"})
    {
        // One operand has to be a std::string, because two character pointers cannot be added.
        Object* messageObject = Placed(std::string(copy) + " Message", root, {800, 300});
        auto* message = messageObject->AddComponent<LevelComponents::ThemeWordMessage>();
        message->messageRect = &Rect(messageObject);
        // The text is a string literal, which lives for the whole program, so it stays valid after
        // this loop ends.
        message->copy = copy;
        Object* confettiObject = Placed("Confetti", messageObject, {10, 10});
        // Spreads six pieces 100 units apart from x -250 to 250, alternating above and below.
        // Piece 0 lands at (-250, 120), piece 1 at (-150, -120) and piece 5 at (250, -120).
        for (int i = 0; i < 6; ++i)
            Picture(Placed("Piece " + std::to_string(i), confettiObject, {20, 20},
                           {static_cast<float>(-250 + i * 100), static_cast<float>(i % 2 == 0 ? 120 : -120)}));
        message->confetti = confettiObject->AddComponent<GameObjects::ConfettiController>();
        // Switched off once fully wired, so a message has to be activated before it can appear,
        // whatever the state of the group above it.
        messageObject->SetActive(false);
    }
    return found;
}

LevelComponents::WellDone* BuildWellDone(Object* parent)
{
    Object* root = Stretched("Well Done", parent);
    auto* wellDone = root->AddComponent<LevelComponents::WellDone>();
    wellDone->mainCanvasGroup = HiddenGroup(root);
    Object* logo = Placed("Logo", root, {800, 400});
    Picture(logo);
    wellDone->logo = &Rect(logo);
    // At zero scale the logo has no visible size, so revealing the canvas group is not enough: the
    // logo must be scaled up too.
    wellDone->logo->SetLocalScale(engine::Vector3::Zero());
    return wellDone;
}

// Returns nothing, and Build keeps no pointer to this overlay in the level, so other code has to
// reach it through the object tree or the component itself.
void BuildBonusWordFound(Object* parent)
{
    Object* root = Stretched("Bonus Word Found", parent);
    auto* overlay = root->AddComponent<LevelComponents::BonusWordFound>();
    overlay->mainCanvasGroup = HiddenGroup(root);
    overlay->logo = &Rect(Placed("Logo", root, {600, 300}));
    overlay->starCluster = &Rect(Placed("Star Cluster", root, {300, 300}));
    overlay->starLeft = &Rect(Placed("Star Left", root, {120, 120}, {-300, 0}));
    overlay->starRight = &Rect(Placed("Star Right", root, {120, 120}, {300, 0}));
    overlay->pointsDisplay = Text("Points", Placed("Points Holder", root, {400, 120}, {0, -200}));
    overlay->starConfetti = Placed("Star Confetti", root, {10, 10})->AddComponent<GameObjects::ConfettiController>();
}

} // namespace

// The scene argument is ignored; the root is made for the scene named by the constant passed to
// GameSceneRoot. The returned pointer is the controller on that root.
LevelController* LevelSceneBuilder::Build(engine::Scene& /*scene*/)
{
    auto* level = GameSceneRoot<LevelController>("Level Game", VorbalinaScenes::LevelGame, true);
    Object* root = &level->GetObject();

    auto* background = Stretched("Background", root)->AddComponent<engine::ui::RawImage>();
    // The background fills the screen, so it must not take part in pointer hit tests.
    background->SetRaycastTarget(false);
    level->bgImage = background;

    Object* content = Stretched("Content", root);
    // This group covers the header, grid, wheel, meter and boosters. Fading it leaves the splash,
    // popups and confirmation untouched, since they are parented to the root.
    level->contentCanvasGroup = content->AddComponent<engine::ui::CanvasGroup>();
    Object* play = Stretched("Game Play Container", content);
    level->gamePlayContainer = &Rect(play);
    level->gamePlayContainerAdaGroupRoot = GroupRoot(play);

    level->headerInfoDisplay = BuildHeader(play);
    level->wordGrid = SceneParts::BuildGrid(Placed("Word Grid", play, {1000, 640}, {0, 340}), play);
    // Kept as a controller pointer because the shuffle button needs it below, while the level
    // stores just the object.
    LetterContainerController* wheel = SceneParts::BuildWheel(play, play, true);
    level->letterContainer = &wheel->GetObject();
    level->bonusWordCounter = BuildBonusMeter(play);

    // Boosters: the buttons under the grid, their popups and coaching bubbles over everything.
    engine::ui::Button* hintBtn = nullptr;
    // These locals stay null until the two calls below fill them by reference, so they must not be
    // copied into the boosters any earlier.
    engine::ui::Button* shuffleBtn = nullptr;
    engine::Transform* hintBadge = nullptr;
    engine::Transform* shuffleBadge = nullptr;
    engine::text::Label* hintCount = nullptr;
    engine::text::Label* shuffleCount = nullptr;
    auto* hint = BuildBoosterButton<GameObjects::HintButton>("Hint Button", play, {430, -130}, hintBtn, hintBadge,
                                                             hintCount);
    // Both boosters are 170 units high and their centres are 200 apart, from -130 to -330, which
    // leaves a gap of 30.
    auto* shuffle = BuildBoosterButton<GameObjects::ShuffleButton>("Shuffle Button", play, {430, -330}, shuffleBtn,
                                                                   shuffleBadge, shuffleCount);
    hint->hintBtn = hintBtn;
    hint->hintCountContainer = hintBadge;
    hint->hintCountLabel = hintCount;
    // The hint works on the grid and the shuffle on the wheel, which is why both were built first.
    hint->wordGrid = level->wordGrid;
    shuffle->shuffleBtn = shuffleBtn;
    shuffle->shuffleCountContainer = shuffleBadge;
    shuffle->shuffleCountLabel = shuffleCount;
    shuffle->letterContainer = wheel;
    level->hintButton = hint;
    level->shuffleButton = shuffle;

    level->themeWordAnimation = BuildThemeWordFound(root);
    level->wellDoneAnimation = BuildWellDone(root);
    BuildBonusWordFound(root);

    // Splash.
    Object* splash = Stretched("Level Splash", root);
    level->splashCanvas = HiddenGroup(splash);
    level->splashRectTransform = &Rect(splash);
    Object* splashPicture = Ui("Splash Picture", splash);
    // Anchors and pivot pin the picture to the top edge across the full width. A width delta of 0
    // means exactly as wide as the parent.
    Rect(splashPicture).SetAnchors({0, 1}, {1, 1});
    Rect(splashPicture).SetPivot({0.5f, 1});
    Rect(splashPicture).SetSizeDelta({0, 1400});
    level->splashBgImage = splashPicture->AddComponent<engine::ui::RawImage>();
    level->splashBgImage->SetRaycastTarget(false);
    level->splashBgAspect = splashPicture->AddComponent<engine::ui::AspectRatioFitter>();
    // Height now follows from width and the aspect ratio, so the 1400 above is just a starting
    // value.
    level->splashBgAspect->SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
    Object* gradient = Ui("Splash Gradient", splash);
    Rect(gradient).SetAnchors({0, 0}, {1, 0});
    Rect(gradient).SetPivot({0.5f, 0});
    // Pinned to the bottom edge at full width but with no height, so the gradient shows nothing
    // until its height is set.
    Rect(gradient).SetSizeDelta({0, 0});
    level->splashBgGradient = Picture(gradient);
    level->splashHeaderLabel = Layered("Splash Header", Placed("Splash Header Holder", splash, {900, 160}, {0, -300}));
    level->splashHeaderLabel->Init("GET READY!");
    // Gets no text here, unlike the header above it, because the number depends on the level being
    // played.
    level->splashLevelNumber = Layered("Splash Level Number", Placed("Splash Level Holder", splash, {600, 200}, {0, -500}));
    level->splashButton = ButtonObject("Splash Button", splash, {600, 160}, {0, -750});
    Text("Label", &level->splashButton->GetObject())->SetText("PLAY");
    level->splashScreenGroupRoot = GroupRoot(splash);

    // Leave confirmation.
    Object* confirm = Stretched("Back To Lobby", root);
    level->backToLobbyScrn = HiddenGroup(confirm);
    Picture(Stretched("Shade", confirm));
    auto* question = Text("Question", Placed("Question Holder", confirm, {800, 300}, {0, 200}));
    question->SetText("Leave this puzzle? Your progress is saved.");
    level->backToLobbyYesBtn = ButtonObject("Yes Button", confirm, {300, 140}, {-200, -100});
    level->backToLobbyNoBtn = ButtonObject("No Button", confirm, {300, 140}, {200, -100});
    level->backToLobbyXBtn = ButtonObject("Close Button", confirm, {120, 120}, {380, 400});
    level->backToLobbyGroupRoot = GroupRoot(confirm);
    auto* questionAda = Ui("Question Ada", confirm)->AddComponent<engine::access::AccessibleLabel>();
    // Copies the visible question once, so the spoken and shown texts match. The labels are not
    // linked: later changes must be made to both.
    questionAda->SetText(question->Text());
    level->backToLobbyCopyAdaLabel = questionAda;

    SceneParts::BuildEndScreens(*level, root, false);

    // Popups and coaching last: they draw over the play area.
    hint->earnHintsPopup = BuildEarnPopup("Earn Hints Popup", root);
    shuffle->earnShufflesPopup = BuildEarnPopup("Earn Shuffles Popup", root);
    hint->earnHintsFtux = BuildEarnFtux<Ftux::EarnHintsFtux>("Earn Hints Ftux", root);
    shuffle->earnShufflesFtux = BuildEarnFtux<Ftux::EarnShufflesFtux>("Earn Shuffles Ftux", root);
    return level;
}

} // namespace Controller
