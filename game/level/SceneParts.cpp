/*
 * Builds the word game's object trees in code and hands their parts to the controllers. Small
 * factories make rect-transform objects, labels, pictures and buttons; larger builders combine
 * them into the letter grid, the wheel, the header, the tutorial bubble and the end-of-game
 * screens, storing pointers to the parts in component fields. Repeated pieces, such as cells, loot
 * lines and flying icons, are templates whose lambdas fill in a root object. SceneRoot comes
 * before WireScene, which looks up components it adds, and BuildEndScreens creates its screens in
 * an order that lets later ones point at earlier ones.
 */
#include "game/level/SceneParts.h"

#include "game/level/BaseGameController.h"
#include "game/level/DailyChallengeTimer.h"
#include "game/level/GridLetter.h"
#include "game/level/GridWord.h"
#include "game/level/GridWordRow.h"
#include "game/level/LetterConnectorController.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/level/TokenScreenParts.h"
#include "game/level/UserLetter.h"
#include "game/level/UserLetterTouchArea.h"
#include "game/level/WordGoalMeter.h"
#include "game/level/WordGridController.h"
#include "game/sequences/AnimatedLootIcon.h"
#include "game/sequences/BonusTokens.h"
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
#include "game/tutorials/AppPrizeFtux.h"
#include "game/tutorials/FtuxDialogue.h"
#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/LayeredText.h"
#include "game/widgets/LevelEndAvatar.h"
#include "game/widgets/ParticleEffect.h"
#include "game/widgets/ProcessingTokensController.h"
#include "game/widgets/ScalableObject.h"
#include "game/widgets/TreasureChestLootContainer.h"

#include "framework/rewards/AnimatedNumber.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/anim/Animator.h"
#include "engine/text/FontAsset.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Controller::SceneParts
{


using engine::Object;
using engine::Vector2;
using engine::ui::RectTransform;

// Base of the object factories here. The object is created with a RectTransform, which Rect()
// relies on when it casts. A null parent makes a root, as SceneRoot does.
Object* Ui(std::string name, Object* parent)
{
    return Object::Create<RectTransform>(std::move(name), parent);
}

// Adds the Canvas and CanvasGroup that WireScene later looks up. The scaler works against
// kReference, so the fixed sizes and positions used by the builders are in reference units, not in
// screen pixels.
Object* SceneRoot(std::string name)
{
    Object* root = Ui(std::move(name), nullptr);
    root->AddComponent<engine::ui::Canvas>();
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    root->AddComponent<engine::ui::CanvasGroup>();
    return root;
}

// Expects the game component to sit on an object that already has a CanvasGroup and a Canvas, as
// one from SceneRoot does: GetComponent looks them up and adds nothing.
void WireScene(BaseGameController& game, VorbalinaScenes sceneType, bool showBannerAd)
{
    Object& root = game.GetObject();
    game.sceneType = sceneType;
    game.canvasGroup = root.GetComponent<engine::ui::CanvasGroup>();
    game.visualsCanvas = root.GetComponent<engine::ui::Canvas>();
    game.showBannerAd = showBannerAd;
}

// The object must have been created with a RectTransform, through Ui or a template's
// WithTransform<RectTransform>. Callers store the address of the result in component fields, so it
// has to refer to the object's own transform and not to a copy.
RectTransform& Rect(Object* object)
{
    return object->TransformAs<RectTransform>();
}

// Leaves the anchors and pivot as they were created, so the position is an offset from that anchor
// in the parent's space. With a centred pivot, the header's y of 850 and height of 220 cover 740
// to 960.
Object* Placed(std::string name, Object* parent, Vector2 size, Vector2 position)
{
    Object* object = Ui(std::move(name), parent);
    RectTransform& rect = Rect(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Anchors on opposite corners with zero offsets make the rectangle equal to the parent's and let
// it follow when the parent is resized.
Object* Stretched(std::string name, Object* parent)
{
    Object* object = Ui(std::move(name), parent);
    RectTransform& rect = Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
    return object;
}

// The label fills its parent, so as a raycast target it would take the taps meant for a button
// below it, as in ScreenButton. To give a text its own size, callers pass a Placed holder as the
// parent.
engine::text::Label* Text(std::string name, Object* parent)
{
    auto* label = Stretched(std::move(name), parent)->AddComponent<engine::text::Label>();
    label->SetRaycastTarget(false);
    return label;
}

// For decoration: taps pass through it. Where an image has to catch taps, as in ButtonOn or the
// letter's touch area, the Image is added directly instead.
engine::ui::Image* Picture(Object* object)
{
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetRaycastTarget(false);
    return image;
}

// Does not use Picture, which would switch the raycast target off and leave the button without a
// surface to tap. The object should not have an Image yet; the dialogue blocker, which has one,
// gets its Button directly.
engine::ui::Button* ButtonOn(Object* object)
{
    object->AddComponent<engine::ui::Image>(); // the tap target
    return object->AddComponent<engine::ui::Button>();
}

engine::ui::Button* ButtonObject(std::string name, Object* parent, Vector2 size, Vector2 position)
{
    return ButtonOn(Placed(std::move(name), parent, size, position));
}

engine::access::AccessibleGroupRoot* GroupRoot(Object* object)
{
    return object->AddComponent<engine::access::AccessibleGroupRoot>();
}

// The label starts without text; callers with a fixed phrase set it themselves, as the chest's tap
// header does.
engine::access::AccessibleLabel* AdaLabel(std::string name, Object* parent)
{
    return Ui(std::move(name), parent)->AddComponent<engine::access::AccessibleLabel>();
}

// The layout places the children side by side but leaves their sizes alone, so each child must
// bring its own. A 48-wide digit followed by a 24-wide comma takes 72 units before any spacing.
void RowLayout(Object& root)
{
    auto* layout = root.AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
}

// Serves both the grid's words and the wheel's word display, so a change to the cell's parts shows
// in both places. Each call makes a separate template.
engine::Template<GameObjects::GridLetter> CellTemplate()
{
    return engine::Template<GameObjects::GridLetter>::WithTransform<RectTransform>("gridLetter", [](Object& root) {
        auto* cell = root.AddComponent<GameObjects::GridLetter>();
        cell->frame = &Rect(&root);
        cell->letterBg = Picture(Stretched("bg", &root));
        cell->label = Text("label", &root);
        cell->bgInactive = Stretched("inactive", &root);
        cell->bgActive = Stretched("active", &root);
        cell->overlay = Picture(Stretched("overlay", &root));
    });
}

// Works from the inside out: the cell template goes into the word template, the word into the row,
// and the row into the grid, so each inner one must exist before the lambda that captures it.
WordGridController* BuildGrid(Object* root, Object* adaParent)
{
    auto* grid = root->AddComponent<WordGridController>();
    grid->frame = &Rect(root);
    grid->layoutGroup = root->AddComponent<engine::ui::VerticalLayoutGroup>();
    // Rows keep the height they are given, because the column neither controls nor stretches it.
    // The width settings stay at the component's defaults.
    grid->layoutGroup->SetChildControlHeight(false);
    grid->layoutGroup->SetChildForceExpandHeight(false);
    // Goes under adaParent because a child of `root` would be arranged by the vertical layout as
    // if it were another row of words.
    Object* ada = Stretched("Word Grid Ada", adaParent);
    grid->groupRoot = GroupRoot(ada);
    grid->wordGridSummeryLabelAda = AdaLabel("Word Grid Summary", ada);
    const auto cell = CellTemplate();
    // `cell` is a local, so it is captured by value; a reference would dangle if the lambda ran
    // after BuildGrid had returned. The same holds for `word` in the row template below.
    const auto word = engine::Template<GameObjects::GridWord>::WithTransform<RectTransform>("gridWord", [cell](Object& w) {
        auto* gridWord = w.AddComponent<GameObjects::GridWord>();
        gridWord->frame = &Rect(&w);
        gridWord->gridLetter = cell;
        RowLayout(w);
        gridWord->accessibleLabel = AdaLabel("label", &w);
    });
    grid->wordRow = engine::Template<GameObjects::GridWordRow>::WithTransform<RectTransform>("wordRow", [word](Object& r) {
        auto* row = r.AddComponent<GameObjects::GridWordRow>();
        row->frame = &Rect(&r);
        row->gridWord = word;
        RowLayout(r);
    });
    return grid;
}

// Besides the wheel itself, this puts the word display, its header, the optional points and the
// display cells directly under `parent`, as siblings of the wheel. Moving the wheel therefore does
// not move them.
LetterContainerController* BuildWheel(Object* parent, Object* adaParent, bool withPointsDisplay)
{
    Object* root = Placed("Letter Container", parent, kWheelSize, kWheelPosition);
    auto* wheel = root->AddComponent<LetterContainerController>();
    wheel->containerFrame = &Rect(root);
    wheel->canvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    // Created once, outside the lambda, so letters made from the template share one selected font
    // instead of each creating its own.
    const auto selectedFont = engine::text::FontAsset::CreateDefault("Selected Letter");
    wheel->userLetter = engine::Template<GameObjects::UserLetter>::WithTransform<RectTransform>(
        "userLetter", [selectedFont](Object& letterRoot) {
            auto* letter = letterRoot.AddComponent<GameObjects::UserLetter>();
            letter->frame = &Rect(&letterRoot);
            letter->letterBg = Picture(Stretched("bg", &letterRoot));
            letter->label = Text("label", &letterRoot);
            letter->selectedLabelFont = selectedFont;
            letter->bgColor = engine::Color(0.2f, 0.4f, 1.0f, 1.0f);
            // The background and label ignore taps, so the letter needs this separate child with a
            // plain Image to catch them. The touch area points back to the letter it belongs to.
            Object* touch = Stretched("touch", &letterRoot);
            touch->AddComponent<engine::ui::Image>();
            touch->AddComponent<GameObjects::UserLetterTouchArea>()->parentLetter = letter;
        });
    wheel->letterConnectorObject =
        engine::Template<LetterConnectorController>::WithTransform<RectTransform>("line", [](Object& line) {
            // With the pivot at the bottom centre, a line grows away from its starting point and
            // turns around it: at height 200 it reaches from 0 to 200 above the pivot, not 100 to
            // either side. It starts at height 0, so it has no length yet.
            Rect(&line).SetPivot({0.5f, 0});
            Rect(&line).SetSizeDelta({10, 0});
            Picture(&line);
            line.AddComponent<LetterConnectorController>();
        });
    Object* display = Placed("Word Display", parent, {700, 110}, {0, -170});
    wheel->wordDisplayRect = &Rect(display);
    wheel->wordDisplay = display->AddComponent<engine::text::Label>();
    wheel->wordDisplay->SetRaycastTarget(false);
    wheel->wordDisplayHeader = Text("Word Display Header", Placed("Word Display Header", parent, {700, 80}, {0, -100}));
    // Without the flag, pointsDisplay is left as the controller initialised it, so code that uses
    // it has to allow for a wheel that has no points label.
    if (withPointsDisplay)
        wheel->pointsDisplay = Text("Word Points", Placed("Word Points", parent, {300, 80}, {0, -240}));
    // Same size and position as the Word Display label, so a word occupies the same place whether
    // it is shown as text or as cells. Move the two together.
    wheel->wordDisplayGridParent = &Rect(Placed("Word Display Cells", parent, {700, 110}, {0, -170}));
    wheel->wordDisplayGridLetter = CellTemplate();
    wheel->errorDisplayFont = engine::text::FontAsset::CreateDefault("Error Display");
    // As with the grid, the accessibility objects go under adaParent, apart from the visible
    // wheel. The submit button there is an accessible element without an Image, so it adds nothing
    // to the picture.
    Object* ada = Stretched("Letter Container Ada", adaParent);
    wheel->groupRoot = GroupRoot(ada);
    wheel->submitButtonAda = Ui("Submit", ada)->AddComponent<engine::access::AccessibleButton>();
    return wheel;
}

// An overlay: hidden, and transparent to taps until it shows.
engine::ui::CanvasGroup* HiddenGroup(Object* object)
{
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    // Alpha 0 hides a group but does not stop it from catching taps, so that is switched off
    // separately. Code that shows the overlay has to restore both.
    group->SetBlocksRaycasts(false);
    return group;
}

// Both labels stretch over the new object, which itself stretches over `parent`, so the size comes
// from the parent: the award label gets its 200 by 80 from "Floating Award".
GameObjects::LayeredText* Layered(std::string name, Object* parent)
{
    Object* object = Stretched(std::move(name), parent);
    auto* layered = object->AddComponent<GameObjects::LayeredText>();
    layered->background = Text("Background", object);
    layered->foreground = Text("Foreground", object);
    return layered;
}

// Positions are relative to the header's own rectangle, so the callouts at y -600 end up at 850 -
// 600 = 250 in the space of the header's parent.
LevelInfoHeaderController* BuildHeader(Object* parent)
{
    Object* root = Placed("Header", parent, {1080, 220}, {0, 850});
    auto* header = root->AddComponent<LevelInfoHeaderController>();
    Object* blocker = Stretched("Header Blocker", root);
    header->blockerCanvasGroup = HiddenGroup(blocker);
    header->levelLobbyBtn = ButtonObject("Level Lobby Button", root, {140, 140}, {-450, 0});
    header->levelLabel = Text("Level Label", Placed("Level", root, {300, 80}, {0, 40}));
    header->puzzleLabel = Text("Puzzle Label", Placed("Puzzle", root, {300, 60}, {0, -40}));
    // Shares its size and spot with the level lobby button. Both are built and neither is
    // deactivated here, so choosing between them is left to other code.
    header->challengeLobbyBtn = ButtonObject("Challenge Lobby Button", root, {140, 140}, {-450, 0});

    Object* timerObject = Placed("Timer", root, {200, 80}, {0, 0});
    auto* timer = timerObject->AddComponent<GameObjects::DailyChallengeTimer>();
    timer->timerLabel = Text("Timer Label", timerObject);
    // A child of the timer, so it moves and hides with it. With centred pivots the timer reaches
    // to x 100 and the button covers 110 to 190, just to its right.
    timer->pauseBtn = ButtonObject("Pause Button", timerObject, {80, 80}, {150, 0});
    header->dailyChallengeTimer = timer;

    Object* pointsObject = Placed("Points", root, {240, 80}, {400, 0});
    auto* points = pointsObject->AddComponent<GameObjects::DynamicNumberContainer>();
    points->containerRect = &Rect(pointsObject);
    points->label = Text("Points Label", pointsObject);
    header->pointsCount = points;
    // A small marker on the same spot as the points counter, giving a position to aim at that does
    // not depend on the counter's size. Moving the counter means moving this too.
    header->pointsCounterRect = &Rect(Placed("Points Target", root, {10, 10}, {400, 0}));
    Object* award = Placed("Floating Award", root, {200, 80}, {0, -200});
    header->floatingAwardedPointsRect = &Rect(award);
    header->floatingAwardedPointsLabel = Layered("Award Label", award);

    header->wordsCountMeter = Placed("Word Goal Meter", root, {300, 40}, {0, -80})->AddComponent<GameObjects::WordGoalMeter>();
    header->wordsCountLabel = Text("Words Label", Placed("Words", root, {200, 60}, {0, -80}));
    // The order of the names is the order of the list, so rearranging them changes which callout
    // an index picks.
    for (const char* name : {"Great Callout", "Awesome Callout", "Amazing Callout"})
        header->calloutCongratulationsRectList.emplace_back(&Rect(Placed(name, root, {800, 200}, {0, -600})));
    header->calloutPuzzleCompleteRect = &Rect(Placed("Puzzle Complete Callout", root, {800, 200}, {0, -600}));
    header->calloutGreatJobRect = &Rect(Placed("Great Job Callout", root, {800, 200}, {0, -600}));
    header->calloutTimesUpRect = &Rect(Placed("Times Up Callout", root, {800, 200}, {0, -600}));
    // Shares its centre with the callouts and is 100 units larger each way, so it shows as a
    // 50-unit rim around their 800 by 200.
    header->calloutGlowRect = &Rect(Placed("Callout Glow", root, {900, 300}, {0, -600}));
    header->calloutStarsParticleSystem = Placed("Callout Stars", root, {10, 10})->AddComponent<GameObjects::ParticleEffect>();
    header->groupRoot = GroupRoot(root);
    return header;
}

// The bubble stretches over `parent` so that its blocker covers the whole area, while the visible
// parts hang from one anchor. Shifting anchorY therefore moves the avatar, texts, arrow and popout
// together and leaves the blocker in place.
Ftux::FtuxDialogue* DialogueBubble(Object* parent, float anchorY)
{
    Object* bubbleObject = Stretched("Dialogue", parent);
    auto* bubble = bubbleObject->AddComponent<Ftux::FtuxDialogue>();
    Object* blocker = Stretched("Blocker", bubbleObject);
    // Added directly, because the tutorial needs to turn tap-catching on and Picture is meant for
    // images that let taps through. The Button below then works on this same image; ButtonOn would
    // add a second one.
    bubble->blockerImage = blocker->AddComponent<engine::ui::Image>();
    bubble->blockerImage->SetRaycastTarget(false); // catches taps only while its tutorial shows
    bubble->blockerImage->SetAlpha(0);
    bubble->blockerBtn = blocker->AddComponent<engine::ui::Button>();
    Object* anchor = Placed("Anchor", bubbleObject, {800, 400}, {0, anchorY});
    bubble->anchor = &Rect(anchor);
    bubble->avatarImage = Picture(Placed("Avatar", anchor, {200, 200}, {-300, 0}));
    bubble->mainText = Text("Main Text", Placed("Main", anchor, {500, 240}, {100, 40}));
    bubble->callToActionText = Text("Call To Action", Placed("Call", anchor, {500, 80}, {100, -140}));
    bubble->arrowImage = Picture(Placed("Arrow", anchor, {80, 80}, {0, -220}));
    Object* popout = Placed("Popout", anchor, {200, 200}, {300, 0});
    bubble->popoutObject = popout;
    bubble->popoutImage = Picture(popout);
    bubble->accessibleMainTextLabel = AdaLabel("Main Text Ada", anchor);
    bubble->accessibleNextBtn = Ui("Next Ada", anchor)->AddComponent<engine::access::AccessibleButton>();
    AddAvatarPoses(*bubble);
    return bubble;
}

// Clearing first makes the call repeatable: the list ends with one entry per pose, in enum order,
// rather than a second set appended to the first. Each sprite is named after its enum member, so
// renaming a member renames the sprite.
void AddAvatarPoses(Ftux::FtuxDialogue& bubble)
{
    bubble.avatarImages.clear();
    for (auto pose : engine::EnumValues<Ftux::FtuxDialogue::AvatarImageName>())
        bubble.avatarImages.push_back(
            {pose, engine::ui::Sprite::Create(std::string(engine::EnumName(pose)), nullptr)});
}

namespace
{
// Creates an end-of-game screen that starts hidden and lets taps through. TScreen has to offer
// mainCanvasGroup and groupRoot, or the template does not compile. The contents are laid out
// afterwards by the caller, on the returned component's object.
template <class TScreen>
TScreen* Screen(std::string name, Object* parent)
{
    Object* root = Stretched(std::move(name), parent);
    auto* screen = root->AddComponent<TScreen>();
    screen->mainCanvasGroup = HiddenGroup(root);
    screen->groupRoot = GroupRoot(root);
    return screen;
}

// The label fills the button but ignores taps, so they reach the button's own image. Its text is
// not set here and the label is not returned; code that fills it in has to find the child "Label".
engine::ui::Button* ScreenButton(std::string name, Object* screen, Vector2 position)
{
    auto* button = ButtonObject(std::move(name), screen, {400, 140}, position);
    Text("Label", &button->GetObject());
    return button;
}


// A counting label with a two-layer title above it.
GameObjects::DynamicNumberContainer* Counter(std::string name, Object* parent, Vector2 position,
                                             const std::string& title)
{
    Object* object = Placed(std::move(name), parent, {700, 160}, position);
    auto* counter = object->AddComponent<GameObjects::DynamicNumberContainer>();
    counter->containerRect = &Rect(object);
    // With centred pivots the value covers y -70 to 30 and the titles 40 to 100, which leaves 10
    // units between them. The title rises 20 above the counter's own 160-high rectangle, so leave
    // room for it when stacking counters.
    counter->label = Text("Value", Placed("Value Holder", object, {700, 100}, {0, -20}));
    counter->titleBg = Text("Title Background", Placed("Title Bg Holder", object, {700, 60}, {0, 70}));
    counter->titleFg = Text("Title", Placed("Title Holder", object, {700, 60}, {0, 70}));
    // Comes after titleBg and titleFg are assigned, so that both layers are there when the title
    // is set.
    counter->SetTitle(title);
    return counter;
}

// Used for the loot that flies across the level result, the speed-round result and the chest
// screen. No size is set here.
engine::Template<GameObjects::AnimatedLootIcon> FlyingIconTemplate()
{
    return engine::Template<GameObjects::AnimatedLootIcon>::WithTransform<RectTransform>("Flying Icon", [](Object& root) {
        auto* icon = root.AddComponent<GameObjects::AnimatedLootIcon>();
        icon->rect = &Rect(&root);
        icon->canvasGroup = root.AddComponent<engine::ui::CanvasGroup>();
        // Keeps an icon in flight from catching taps meant for the buttons it passes over.
        icon->canvasGroup->SetBlocksRaycasts(false);
        icon->iconImage = Picture(&root);
    });
}

// The prize tutorial: a tap-anywhere bubble on its own canvas, raised over everything while it shows.
engine::Template<Ftux::AppPrizeFtux> PrizeTutorialTemplate()
{
    return engine::Template<Ftux::AppPrizeFtux>::WithTransform<RectTransform>("App Prize Ftux", [](Object& root) {
        // The same full-parent stretch as Stretched, done by hand because the template supplies
        // the root object itself.
        Rect(&root).SetAnchors({0, 0}, {1, 1});
        Rect(&root).SetOffsets({0, 0}, {0, 0});
        auto* ftux = root.AddComponent<Ftux::AppPrizeFtux>();
        ftux->canvas = root.AddComponent<engine::ui::Canvas>();
        // A canvas of its own needs its own raycaster; without one, taps would not reach the
        // bubble's blocker button.
        root.AddComponent<engine::ui::GraphicRaycaster>();
        auto* group = root.AddComponent<engine::ui::CanvasGroup>();
        // Unlike HiddenGroup, this leaves tap-blocking as it is. The hidden tutorial still lets
        // taps through, because the bubble's blocker image starts with its raycast target off.
        group->SetAlpha(0);
        ftux->canvasGroup = group;
        ftux->accessibleUIGroupRoot = GroupRoot(&root);
        Ftux::FtuxDialogue* bubble = DialogueBubble(&root, -300);
        ftux->startingDialogue = bubble;
    });
}

// The level result: header, score, tokens and entries counters, the chest with its progress bar and
// the mascot. The scene's canvas holds the prize tutorial.
void LayOutLevelResult(AnimationSequences::LevelGameEnd& result, BaseGameController& game)
{
    Object* screen = &result.GetObject();
    Object* headerHolder = Placed("Header", screen, {900, 200}, {0, 700});
    result.headerCopy = Text("Header Copy", headerHolder);
    // A child of the header copy, so it moves with it. No pointer is kept, so code that changes
    // the header's text has to reach the shadow through that label.
    Text("Header Copy Shadow", &result.headerCopy->GetObject());

    result.scoreContainer = Counter("Score", screen, {0, 420}, "POINTS");
    result.tokensContainer = Counter("Tokens", screen, {0, 180}, "TOKENS");
    result.entriesContainer = Counter("Entries", screen, {0, -220}, "PRIZE ENTRIES");

    // Flight markers tied to the layout: tokens start at the score counter's position and end on
    // the token icon, and entries end on the entries icon. Both icons sit 20 below their counter's
    // centre, level with its value: 180 - 20 = 160 and -220 - 20 = -240. Moving a counter or icon
    // means moving its marker too.
    result.tokenStartPoint = &Rect(Placed("Token Start Point", screen, {10, 10}, {0, 420}));
    result.tokenEndPoint = &Rect(Placed("Token End Point", screen, {10, 10}, {-280, 160}));
    result.entriesEndPoint = &Rect(Placed("Entries End Point", screen, {10, 10}, {-280, -240}));
    result.tokenImage = Picture(Placed("Token Icon", screen, {90, 90}, {-280, 160}));
    result.entriesImage = Picture(Placed("Entries Icon", screen, {90, 90}, {-280, -240}));
    result.itemIconObject = FlyingIconTemplate();

    Object* chest = Placed("Chest", screen, {420, 360}, {0, -500});
    // Larger than the chest by 100 units each way, so it shows as a 50-unit rim around the art.
    result.chestBg = Picture(Placed("Chest Bg", chest, {520, 460}));
    Picture(Placed("Chest Art", chest, {420, 360}));
    // Sits on the parent of the background and the art, so scaling the chest scales both together.
    result.chestScalableObject = chest->AddComponent<GameObjects::ScalableObject>();

    Object* barObject = Placed("Progress Bar", screen, {700, 60}, {0, -760});
    Picture(Stretched("Bar Background", barObject));
    Object* fill = Stretched("Fill", barObject);
    result.progressFill = Picture(fill);
    auto* bar = barObject->AddComponent<engine::ui::Slider>();
    // The bar takes a fraction from 0 to 1, so progress has to be divided by its goal before it is
    // set: 3 of 12 is 0.25, a quarter of the 700-unit bar, or 175 units.
    bar->SetMinValue(0);
    bar->SetMaxValue(1);
    bar->SetFillRect(&Rect(fill));
    // The bar is a display; left interactable, a slider could be dragged by the player.
    bar->SetInteractable(false);
    result.progressBar = bar;
    result.levelProgress = Text("Level Progress", Placed("Level Progress Holder", barObject, {300, 60}));
    result.progressBarScalableObject = barObject->AddComponent<GameObjects::ScalableObject>();

    Object* mascot = Placed("Avatar", screen, {300, 300}, {-380, -500});
    auto* avatar = mascot->AddComponent<GameObjects::LevelEndAvatar>();
    avatar->avatarRect = &Rect(mascot);
    avatar->avatarImage = Picture(mascot);
    result.avatar = avatar;
    // The resting spot is 60 units above where the mascot starts, -440 against -500. The chest
    // screen uses the same distance.
    result.avatarTarget = &Rect(Placed("Avatar Target", screen, {10, 10}, {-380, -440}));

    result.audioClips = NamedClips<AudioController::GameEndSounds>();
    // Looked up on the game's object rather than read from visualsCanvas, so this does not depend
    // on WireScene having run. The object still has to carry a Canvas.
    result.canvas = game.GetObject().GetComponent<engine::ui::Canvas>();
    result.appPrizeFtux = PrizeTutorialTemplate();
}

// The speed-round result: the tally's header and its three rows (words, entries, tokens), the collect
// button, and the confirmation's header, footer, badges and doubling offer.
void LayOutSpeedResult(AnimationSequences::DailyChallengeGameEnd& result)
{
    Object* screen = &result.GetObject();
    result.headerRect = &Rect(Placed("Header", screen, {900, 200}, {0, 700}));
    Text("Header Copy", &result.headerRect->GetObject())
        ->SetText(AnimationSequences::DailyChallengeGameEnd::GreatGameText);

    result.wordsCount = Counter("Words", screen, {0, 300}, "WORDS FOUND");
    // The rect and label fields point into the same counter object as wordsCount, so animating one
    // affects the other. The entries and tokens rects below are tied to their counters in the same
    // way.
    result.wordsCountRect = result.wordsCount->containerRect;
    result.wordsCountLabel = result.wordsCount->label;
    result.entriesCount = Counter("Entries", screen, {0, 0}, "PRIZE ENTRIES");
    result.entriesCountRect = result.entriesCount->containerRect;
    result.tokensCount = Counter("Tokens", screen, {0, -300}, "TOKENS");
    result.tokensCountRect = result.tokensCount->containerRect;

    result.lootAnimationIconObject = FlyingIconTemplate();
    // Each flight starts at the centre of its row and ends on that row's icon at x -280: y 0 for
    // entries, y -300 for tokens. Keep the points, icons and counters in line when a row moves.
    result.entriesAnimationStartPoint = &Rect(Placed("Entries Start Point", screen, {10, 10}, {0, 0}));
    result.entriesAnimationEndPoint = &Rect(Placed("Entries End Point", screen, {10, 10}, {-280, 0}));
    result.entriesAnimationIcon = Picture(Placed("Entries Icon", screen, {90, 90}, {-280, 0}));
    result.tokensAnimationStartPoint = &Rect(Placed("Tokens Start Point", screen, {10, 10}, {0, -300}));
    result.tokensAnimationEndPoint = &Rect(Placed("Tokens End Point", screen, {10, 10}, {-280, -300}));
    result.tokensAnimationIcon = Picture(Placed("Tokens Icon", screen, {90, 90}, {-280, -300}));

    // The collect button is the way on from the tally ("Continue Button" for the scripted player).
    engine::ui::Button* collect = ScreenButton("Continue Button", screen, {0, -600});
    // Lets the button fade as a whole, with its label, apart from the rest of the screen.
    collect->GetObject().AddComponent<engine::ui::CanvasGroup>();
    auto* collectAda = collect->GetObject().AddComponent<engine::access::AccessibleButton>();
    collectAda->SetText("Collect");
    result.collectBtn = collect;

    // Takes exactly the place of the tally's header, 900 by 200 at y 700, so the two overlap if
    // both are shown.
    result.scoreConfirmedHeaderRect = &Rect(Placed("Confirmed Header", screen, {900, 200}, {0, 700}));
    Text("Confirmed Copy", &result.scoreConfirmedHeaderRect->GetObject())
        ->SetText("ENTRIES AND TOKENS CONFIRMED");
    result.scoreConfirmedFooterRect = &Rect(Placed("Confirmed Footer", screen, {900, 120}, {0, -420}));
    // The badges mark the right end of the tally rows, x 300 at y 0 and y -300, opposite the icons
    // at x -280.
    result.scoreConfirmedEntriesBadgeRect = &Rect(Placed("Entries Badge", screen, {120, 120}, {300, 0}));
    Picture(&result.scoreConfirmedEntriesBadgeRect->GetObject());
    result.scoreConfirmedTokensBadgeRect = &Rect(Placed("Tokens Badge", screen, {120, 120}, {300, -300}));
    Picture(&result.scoreConfirmedTokensBadgeRect->GetObject());

    // The copy, shine and two buttons are placed relative to this holder, so they move and hide
    // with it. The accept button's y of 60 is -450 + 60 = -390 on the screen, and the decline
    // button's -120 is -570.
    Object* offer = Placed("Multiplier", screen, {900, 500}, {0, -450});
    result.rewardedMultiplierBtnsContainer = &Rect(offer);
    // Centred on the accept button but larger, 420 by 180 against 400 by 140, so it shows 10 units
    // beyond each side and 20 above and below.
    result.btnShine = Picture(Placed("Shine", offer, {420, 180}, {0, 60}));
    result.multiplierAcceptBtn = ScreenButton("Accept Button", offer, {0, 60});
    result.multiplierDenyBtn = ScreenButton("Decline Button", offer, {0, -120});
    Object* copy = Placed("Rewarded Copy", offer, {900, 100}, {0, 200});
    Text("Copy", copy)->SetText("WATCH A VIDEO TO DOUBLE YOUR ENTRIES!");
    result.rewardedCopy = &copy->GetTransform();
    // Belongs to the screen, not to the offer's holder, so hiding the offer leaves it in place. It
    // sits on the entries row, at the same point as the entries badge.
    result.multiplierBadge = Picture(Placed("Multiplier Badge", screen, {160, 160}, {300, 0}));
    result.doubleText = Picture(Placed("Double Text", &result.multiplierBadge->GetObject(), {120, 80}));
    Object* fireworks = Placed("Fireworks", screen, {1080, 1920});
    fireworks->AddComponent<GameObjects::ParticleEffect>();
    // Has to be activated before it can show; the field holds the object rather than the effect,
    // so that it can be switched on.
    fireworks->SetActive(false);
    result.fireworks = fireworks;
    result.audioClips = NamedClips<AudioController::DailyChallengeSounds>();
}

} // namespace

namespace
{

// One character cell of a loot amount: its label (showing `text`), canvas group and blur strip.
engine::Template<qor::Objects::Controllers::TreasureChest::AnimatedNumber>
AmountCell(std::string name, std::string text, float width)
{
    using Cell = qor::Objects::Controllers::TreasureChest::AnimatedNumber;
    // The text and width are copied into the lambda because both are parameters, gone once
    // AmountCell has returned. The width is per template, which lets a comma be narrower than a
    // digit.
    return engine::Template<Cell>::WithTransform<RectTransform>(
        std::move(name),
        [text, width](Object& root)
        {
            Rect(&root).SetSizeDelta({width, 80});
            auto* cell = root.AddComponent<Cell>();
            cell->numberCanvasGroup = root.AddComponent<engine::ui::CanvasGroup>();
            cell->numberLabel = Text("Label", &root);
            cell->numberLabel->SetText(text);
            Object* strip = Placed("Blur Strip", &root, {width, 80});
            Picture(strip);
            cell->blurStrip1 = &Rect(strip);
        });
}

// One loot line of the opened chest: the icon of each loot kind on its background, the name and the
// amount's cells.
engine::Template<GameObjects::TreasureChestLootContainer> LootLineTemplate()
{
    return engine::Template<GameObjects::TreasureChestLootContainer>::WithTransform<RectTransform>(
        "Loot Line",
        [](Object& root)
        {
            // Anchored to the top centre of the holder, so a line's y counts down from the
            // holder's top edge: y -140 is 140 units below it, however tall the holder is.
            Rect(&root).SetAnchors({0.5f, 1}, {0.5f, 1});
            Rect(&root).SetSizeDelta({800, 140});
            auto* line = root.AddComponent<GameObjects::TreasureChestLootContainer>();
            line->rect = &Rect(&root);
            Object* iconBg = Placed("Icon Bg", &root, {140, 140}, {-330, 0});
            Picture(iconBg);
            line->iconBgRect = &Rect(iconBg);
            // The four icons lie on the same spot and are switched off in the loop below, so
            // filling in a line means activating the one for its loot kind.
            line->tokenIcon = Picture(Placed("Token Icon", iconBg, {110, 110}));
            line->hintIcon = Picture(Placed("Hint Icon", iconBg, {110, 110}));
            line->shuffleIcon = Picture(Placed("Shuffle Icon", iconBg, {110, 110}));
            line->entryIcon = Picture(Placed("Entry Icon", iconBg, {110, 110}));
            for (auto* icon : {line->tokenIcon.Get(), line->hintIcon.Get(), line->shuffleIcon.Get(),
                               line->entryIcon.Get()})
                icon->GetObject().SetActive(false);
            line->itemNameLabel = Text("Name", Placed("Name Holder", &root, {560, 60}, {80, 35}));
            line->itemAmountLabel = Text("Amount", Placed("Amount Holder", &root, {560, 80}, {80, -30}));
            line->itemAmountLabel->GetObject().SetActive(false); // the cells show the amount
            Object* cells = Placed("Amount Cells", &root, {560, 80}, {80, -30});
            RowLayout(*cells);
            line->itemAmountContainer = &Rect(cells);
            // A digit is 48 wide and a comma 24, so 12,500 would take 5 x 48 + 24 = 264 of the
            // container's 560 units. RowLayout keeps these widths, so wider cells reduce how many
            // digits fit.
            line->animatedNumberObject = AmountCell("Digit", "0", 48);
            line->animatedCommaObject = AmountCell("Comma", ",", 24);
        });
}

} // namespace

// The chest opening: the tap header, the chest (outline, body and overlay animated by the chest
// bundle) as one button with its glow, the loot lines' holder and the mascot.
void LayOutLevelComplete(AnimationSequences::LevelComplete& chest)
{
    Object* screen = &chest.GetObject();
    Object* header = Placed("Header", screen, {900, 260}, {0, 650});
    chest.headerTransform = &Rect(header);
    Object* tapHeader = Stretched("Tap Header", header);
    chest.tapHeaderCanvasGroup = tapHeader->AddComponent<engine::ui::CanvasGroup>();
    Text("Tap Header Label", tapHeader)->SetText("TAP THE CHEST TO OPEN IT!");
    // The spoken prompt is held apart from the visible capitals, so a change of wording has to be
    // made in both.
    chest.preHeaderLabelAda = AdaLabel("Tap Header Ada", header);
    chest.preHeaderLabelAda->SetText("Tap the chest to open it!");

    Object* holder = Placed("Chest Holder", screen, {600, 560}, {0, 0});
    chest.chestHolderRectTransform = &Rect(holder);
    // Same size as its holder but a separate object, so the holder can be moved while
    // ScalableObject scales the chest inside it.
    Object* chestObject = Placed("Chest", holder, {600, 560});
    chest.chestScalableObject = chestObject->AddComponent<GameObjects::ScalableObject>();
    // Extends 80 units past the 600 by 560 chest on each side: (760 - 600) / 2 and (720 - 560) /
    // 2.
    chest.chestGlowOverlay = Picture(Placed("Chest Glow", chestObject, {760, 720}));
    // Outline, body and overlay share one size and centre so that their separate animations stay
    // lined up. Resize them together, and the button with them.
    chest.chestOutlineAnimator =
        Placed("Chest Outline", chestObject, {600, 560})->AddComponent<engine::anim::Animator>();
    Object* body = Placed("Chest Body", chestObject, {600, 560});
    Picture(body);
    chest.chestAnimator = body->AddComponent<engine::anim::Animator>();
    chest.chestOverlayAnimator =
        Placed("Chest Overlay", chestObject, {600, 560})->AddComponent<engine::anim::Animator>();
    // Covers the chest with a single tap target. The pictures in the chest are not raycast
    // targets, so they do not compete with it for the tap.
    chest.chestBtn = ButtonObject("Chest Button", chestObject, {600, 560});
    Object* ada = Ui("Chest Ada", chestObject);
    chest.chestButtonAda = ada->AddComponent<engine::access::AccessibleButton>();
    chest.chestButtonAda->SetText("Treasure chest, tap to open");
    // The callback tests this handle before using it, so that an activation arriving when the
    // button is gone does nothing. A captured raw pointer could not be checked that way.
    engine::Handle<engine::ui::Button> tap(chest.chestBtn.Get());
    // Activating the chest through accessibility presses the real button, so both ways of opening
    // it run the same handlers.
    chest.chestButtonAda->onClick += [tap]
    {
        if (tap)
            tap->Press();
    };

    // Lines are parked right of the view and slide in to x 0 of the holder, top first.
    Object* items = Placed("Items", screen, {800, 700}, {0, -350});
    // Moves the reference point to the top edge, so the y of -350 is where the first line's area
    // begins and the holder reaches down to -1050. With a centred pivot it would cover 0 to -700,
    // over the chest.
    Rect(items).SetPivot({0.5f, 1});
    chest.itemHolderRectTransform = &Rect(items);
    chest.itemObject = LootLineTemplate();
    chest.itemIconObject = FlyingIconTemplate();

    Object* mascot = Placed("Avatar", screen, {300, 300}, {-380, -700});
    auto* avatar = mascot->AddComponent<GameObjects::LevelEndAvatar>();
    avatar->avatarRect = &Rect(mascot);
    avatar->avatarImage = Picture(mascot);
    chest.avatar = avatar;
    chest.avatarTarget = &Rect(Placed("Avatar Target", screen, {10, 10}, {-380, -640}));
    chest.audioClips = NamedClips<AudioController::LevelCompleteSounds>();
}

// Creation order matters here: the collect screen comes before the rewarded ad that takes it,
// registration and entries before the prompt, and the prompt before the offer. The screens sit
// under one stretched root and start hidden.
void BuildEndScreens(BaseGameController& game, Object* parent, bool speedRound)
{
    Object* root = Stretched("End Of Game", parent);
    auto* regComplete = Screen<AnimationSequences::RegComplete>("Reg Complete", root);
    regComplete->BuildLayout();
    auto* collect = Screen<AnimationSequences::CollectTokens>("Collect Tokens", root);
    LayOutCollectTokens(*collect);
    LayOutBonusTokens(*Screen<AnimationSequences::BonusTokens>("Bonus Tokens", root));
    auto* entries = Screen<AnimationSequences::ZentoriaEntries>("Zentoria Entries", root);
    entries->BuildLayout();

    auto* rewarded = Screen<AnimationSequences::RewardedAd>("Rewarded Ad", root);
    LayOutRewardedAd(*rewarded, collect);
    // Each kind of game queues only its own result screens.
    if (speedRound)
    {
        auto* speedResult = Screen<AnimationSequences::DailyChallengeGameEnd>("Daily Challenge Game End", root);
        LayOutSpeedResult(*speedResult);
        game.dailyChallengeGameEnd = speedResult;
    }
    else
    {
        auto* chest = Screen<AnimationSequences::LevelComplete>("Level Complete", root);
        LayOutLevelComplete(*chest);
        auto* result = Screen<AnimationSequences::LevelGameEnd>("Level Game End", root);
        // The result needs the chest and the rewarded ad that were built before it, so both links
        // are set before its layout and before the game can reach it.
        result->levelComplete = chest;
        result->rewardedAd = rewarded;
        LayOutLevelResult(*result, game);
        game.updatedLevelGameEnd = result;
        game.levelComplete = chest;
    }
    auto* prompt = Screen<AnimationSequences::ZentoriaPrompt>("Zentoria Prompt", root);
    // The links are set ahead of BuildLayout, here and on the offer and token cap, so they are
    // already in place while the layout is built.
    prompt->zentoriaEntries = entries;
    prompt->regComplete = regComplete;
    prompt->BuildLayout();
    auto* offer = Screen<AnimationSequences::Zentoria>("Zentoria", root);
    offer->zentoriaEntries = entries;
    offer->zentoriaPrompt = prompt;
    offer->BuildLayout();
    auto* interstitial = Screen<AnimationSequences::InterstitialAd>("Interstitial Ad", root);
    LayOutInterstitialAd(*interstitial);
    {
        // The entries-processing overlay over the interstitial step: a frame that fades in with a
        // header and a footer that pop from scale 0.
        Object* overlay = Stretched("Processing Tokens", &interstitial->GetObject());
        auto* processing = overlay->AddComponent<GameObjects::ProcessingTokensController>();
        processing->frameRect = &Rect(overlay);
        processing->frameCanvasGroup = HiddenGroup(overlay);
        Object* header = Placed("Header", overlay, {900, 300}, {0, 300});
        Text("Label", header)->SetText("PROCESSING YOUR ENTRIES!");
        processing->headerRect = &Rect(header);
        Object* footer = Placed("Footer", overlay, {900, 200}, {0, -300});
        Rect(footer).SetLocalScale({0, 0, 0});
        processing->footerRect = &Rect(footer);
        // Uses the speed round's clip set for both kinds of game, since this overlay is built
        // whatever speedRound says.
        processing->audioClips = NamedClips<AudioController::DailyChallengeSounds>();
        interstitial->processingTokens = processing;
    }
    auto* tokenCap = Screen<AnimationSequences::TokenCap>("Token Cap", root);
    tokenCap->regComplete = regComplete;
    tokenCap->BuildLayout();

    // These four are set for both kinds of game, after the screens have been laid out and linked,
    // so the game does not receive a half-built one.
    game.zentoria = offer;
    game.interstitialAd = interstitial;
    game.rewardedAd = rewarded;
    game.tokenCap = tokenCap;
}


} // namespace Controller::SceneParts
