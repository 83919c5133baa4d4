/*
 * Assembles the speed-round scene in code: it creates the object tree, adds the components and
 * writes their handles into the public fields of the controller and the widgets. Build makes the
 * root and the play area and calls helpers for the larger parts; a helper takes a parent object
 * and either returns its component or writes into the controller itself. Layers are added back to
 * front, so the order of the calls in Build decides what covers what.
 */
#include "game/speedrounds/DailyChallengeSceneBuilder.h"

#include "game/level/GridLetter.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/level/SceneParts.h"
#include "game/speedrounds/ClassicSpeedRound.h"
#include "game/speedrounds/CrosswordController.h"
#include "game/speedrounds/CrosswordSpeedRound.h"
#include "game/speedrounds/MysteryWordsSpeedRound.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/speedrounds/DailyChallengeFirstWordBandge.h"
#include "game/speedrounds/DailyChallengeGoalWordsFinish.h"
#include "game/speedrounds/SpeedRoundLoadingPopup.h"
#include "game/speedrounds/SpeedRoundLockedPrompt.h"
#include "game/speedrounds/SpeedRoundUnlockPrompt.h"
#include "game/widgets/LayeredText.h"
#include "game/speedrounds/TimeRushSpeedRound.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/MovableObject.h"
#include "game/widgets/PieWordCounter.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Controller
{

namespace
{

using engine::Object;
using namespace SceneParts;

// Puts the label in a holder object of its own, and the holder carries the size and position. With
// no text given, SetText is not called; that suits labels filled at run time, such as the badge
// layers and the pie number.
engine::text::Label* LabelIn(const std::string& name, Object* parent, engine::Vector2 size, engine::Vector2 position,
                             const std::string& text = {})
{
    auto* label = Text(name, Placed(name + " Holder", parent, size, position));
    if (!text.empty())
        label->SetText(text);
    return label;
}

GameObjects::SpeedRoundLoadingPopup* BuildLoadingPopup(Object* parent)
{
    Object* root = Stretched("Speed Round Loading Popup", parent);
    auto* popup = root->AddComponent<GameObjects::SpeedRoundLoadingPopup>();
    popup->screenCanvasGroup = HiddenGroup(root);
    popup->loadingBackgroundImage = Picture(Stretched("Background", root));
    for (int i = 0; i < 3; ++i)
        popup->loadingBackgroundSprites.push_back(std::make_shared<engine::ui::Sprite>());
    popup->groupRoot = GroupRoot(root);
    // A row holds the addresses of the popup's own handles for one mode, so a single loop can
    // build the four objects and store them through the pointers. A new mode needs a row here and
    // four fields in the popup.
    struct ModeParts
    {
        const char* name;
        engine::Handle<engine::Transform>* logo;
        engine::Handle<engine::ui::RectTransform>* description;
        engine::Handle<engine::Transform>* ticket;
        engine::Handle<engine::access::AccessibleLabel>* spoken;
    };
    const ModeParts modes[] = {
        {"Classic", &popup->loadingClassicSpeedRoundRect, &popup->loadingClassicSpeedRoundDescriptionRect,
         &popup->loadingClassicSpeedRoundTicketRect, &popup->loadingClassicSpeedRoundNameLabelAda},
        {"Word Rush", &popup->loadingWordRushRect, &popup->loadingWordRushDescriptionRect,
         &popup->loadingWordRushTicketRect, &popup->loadingWordRushNameLabelAda},
        {"Crossword Countdown", &popup->loadingCrosswordCountdownRect,
         &popup->loadingCrosswordCountdownDescriptionRect, &popup->loadingCrosswordCountdownTicketRect,
         &popup->loadingCrosswordCountdownNameLabelAda},
        {"Mystery Words", &popup->loadingMysteryWordsRect, &popup->loadingMysteryWordsDescriptionRect,
         &popup->loadingMysteryWordsTicketRect, &popup->loadingMysteryWordsNameLabelAda}};
    for (const ModeParts& mode : modes)
    {
        const std::string name = mode.name;
        // Logo, description and ticket of the four modes are stacked on the same three places, y =
        // 500, 0 and -400, so showing one mode means hiding the other three.
        Object* logo = Placed(name + " Logo", root, {800, 300}, {0, 500});
        Picture(logo);
        *mode.logo = &logo->GetTransform();
        Object* description = Placed(name + " Description", root, {900, 400}, {0, 0});
        Text("Text", description)->SetText(name);
        *mode.description = &Rect(description);
        Object* ticket = Placed(name + " Ticket", root, {400, 200}, {0, -400});
        Picture(ticket);
        *mode.ticket = &ticket->GetTransform();
        auto* spoken = AdaLabel(name + " Name", root);
        spoken->SetText(name);
        *mode.spoken = spoken;
    }
    return popup;
}

// The dialog of the locked and the unlock prompts; `icons` get the generic, Word Rush, Crossword
// Countdown and Mystery Words icons.
template <class TPrompt, class TIcons>
TPrompt* BuildPrompt(const std::string& name, Object* parent, TIcons iconsOf)
{
    Object* root = Stretched(name, parent);
    auto* prompt = root->AddComponent<TPrompt>();
    // The two prompt types share the names of the other fields used here but not those of the
    // icons, so the caller's function supplies the icon addresses. Its order has to match
    // iconNames below: entry 1 must point at the Word Rush handle, or that handle ends up with
    // another mode's icon.
    const std::array<engine::Handle<engine::Transform>*, 4> icons = iconsOf(*prompt);
    prompt->screenCanvasGroup = HiddenGroup(root);
    Stretched("Shade", root)->AddComponent<engine::ui::Image>(); // catches the taps behind it
    Object* box = Placed("Frame", root, {900, 900});
    Picture(box);
    prompt->frame = &Rect(box);
    // Positions count from the centre of the 900 x 900 frame. The close button reaches 380 + 60 =
    // 440 to the right and up, 10 inside the edge at 450.
    prompt->closeBtn = ButtonObject("Close Button", box, {120, 120}, {380, 380});
    prompt->confirmBtn = ButtonObject("Confirm Button", box, {500, 140}, {0, -320});
    prompt->headerLabel = Layered("Header", Placed("Header Holder", box, {800, 140}, {0, 300}));
    prompt->footerLabel = Layered("Footer", Placed("Footer Holder", box, {800, 240}, {0, -120}));
    // Built on the confirm button's own object so that the text moves with it; confirmBtn must
    // therefore be set before this line.
    prompt->buttonLabel = Layered("Button Label", &prompt->confirmBtn->GetObject());
    const char* iconNames[] = {"Speed Round Icon", "Word Rush Icon", "Crossword Countdown Icon", "Mystery Words Icon"};
    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        Object* icon = Placed(iconNames[i], box, {300, 300}, {0, 100});
        Picture(icon);
        *icons[i] = &icon->GetTransform();
    }
    prompt->groupRoot = GroupRoot(root);
    prompt->headerLabelAda = AdaLabel("Header Ada", root);
    prompt->footerLabelAda = AdaLabel("Footer Ada", root);
    return prompt;
}

GameObjects::DailyChallengeFirstWordBandge* BuildFirstWordBadge(Object* parent)
{
    Object* root = Placed("First Word Badge", parent, {240, 240}, {-400, 500});
    auto* badge = root->AddComponent<GameObjects::DailyChallengeFirstWordBandge>();
    // The badge has no public field for this group: it finds it with GetComponent on its own
    // object, so the group has to be on root. Put on the child, it would not be found, and the
    // badge would neither fade nor hide.
    HiddenGroup(root);
    Object* body = Placed("Badge", root, {240, 240});
    Picture(body);
    badge->badge = &Rect(body);
    const char* layers[] = {"Top", "Middle", "Bottom"};
    engine::Handle<engine::text::Label>* copy[] = {&badge->badgeLabelTop, &badge->badgeLabelMiddle,
                                                   &badge->badgeLabelBottom};
    engine::Handle<engine::text::Label>* number[] = {&badge->badgeNumLabelTop, &badge->badgeNumLabelMiddle,
                                                     &badge->badgeNumLabelBottom};
    engine::Handle<engine::text::Label>* times[] = {&badge->badgeNumXLabelTop, &badge->badgeNumXLabelMiddle,
                                                    &badge->badgeNumXLabelBottom};
    // Index i picks the same layer in the four arrays. The three layers of a text get identical
    // sizes and positions, so they lie exactly on each other; changing the numbers here moves the
    // whole stack together.
    for (int i = 0; i < 3; ++i)
    {
        const std::string layer = layers[i];
        *copy[i] = LabelIn("Copy " + layer, body, {220, 100}, {0, 50});
        *number[i] = LabelIn("Number " + layer, body, {120, 100}, {-20, -50});
        *times[i] = LabelIn("X " + layer, body, {60, 100}, {60, -50});
    }
    return badge;
}

GameObjects::PieWordCounter* BuildPie(Object* parent)
{
    Object* root = Placed("Pie Word Counter", parent, {300, 300}, {400, 500});
    auto* pie = root->AddComponent<GameObjects::PieWordCounter>();
    pie->canvas = root->AddComponent<engine::ui::Canvas>();
    Object* container = Placed("Pie", root, {300, 300});
    pie->pieContainer = &Rect(container);
    // The gradient and the mask parts go under this inner object, while the glow, the trophy and
    // the number hang on the container, so the pie images can be moved or scaled without them.
    Object* images = Placed("Pie Images", container, {300, 300});
    pie->pieImagesContainer = &Rect(images);
    auto* overlay = Picture(Placed("Gradient Overlay", images, {300, 300}));
    overlay->SetType(engine::ui::Image::Type::Filled);
    pie->gradientOverlay = overlay;
    pie->glow = Picture(Placed("Glow", container, {360, 360}));
    Object* trophy = Placed("Trophy", container, {200, 200});
    Picture(trophy);
    pie->goalWordsFoundTrophy = trophy->AddComponent<engine::ui::CanvasGroup>();
    pie->pieNumberLabel = LabelIn("Pie Number", container, {200, 120}, {0, 0});
    // The pie reaches 150 below its centre and this label, 60 high, begins at 190 - 30 = 160,
    // which leaves a gap of 10. As a child of root it stays put when the pie container moves.
    pie->footerLabel = LabelIn("Pie Footer", root, {300, 60}, {0, -190}, "WORDS");
    pie->circleMask = &Placed("Circle Mask", images, {40, 40})->GetTransform();
    pie->maskedGradient = &Placed("Masked Gradient", images, {300, 300})->GetTransform();
    pie->audioClips = NamedClips<AudioController::PieWordCounter>();
    return pie;
}

GameObjects::DailyChallengeGoalWordsFinish* BuildGoalCelebration(Object* parent)
{
    Object* root = Stretched("Goal Words Found", parent);
    auto* finish = root->AddComponent<GameObjects::DailyChallengeGoalWordsFinish>();
    finish->mainCanvas = HiddenGroup(root);
    finish->great = Picture(Placed("Great", root, {500, 200}, {-250, 500}));
    finish->job = Picture(Placed("Job", root, {500, 200}, {250, 500}));
    // The places given here are also the rest poses of the animation: the component's Start reads
    // them, so the trophy drops to y = 100 from y = 1000 and the text lines rise from 100 below.
    // Moving a part here needs no change to the timeline.
    finish->trophy = Picture(Placed("Trophy", root, {400, 400}, {0, 100}));
    finish->topCopy = LabelIn("Top Copy", root, {900, 100}, {0, -200}, "YOU FOUND");
    finish->bottomCopy = LabelIn("Bottom Copy", root, {900, 100}, {0, -320}, "ALL THE WORDS");
    finish->starsConfetti = Placed("Stars Confetti", root, {10, 10})->AddComponent<GameObjects::ConfettiController>();
    finish->looseConfetti = Placed("Loose Confetti", root, {10, 10})->AddComponent<GameObjects::ConfettiController>();
    finish->audioClips = NamedClips<AudioController::DailyChallengeSounds>();
    return finish;
}

void BuildCountdown(DailyChallengeController& scene, Object* parent)
{
    Object* root = Stretched("Countdown", parent);
    scene.countdownFrame = HiddenGroup(root);
    Object* bg = Placed("Countdown Bg", root, {1080, 1920});
    bg->AddComponent<engine::ui::Image>(); // catches the taps while the countdown runs
    scene.countdownBgRect = &Rect(bg);
    // The arrays run in parallel: index 0 is the 3 and index 2 the 1, so the loop fills callout3
    // first. The movable component and the picture of a number sit on one object, so moving it
    // carries the picture and its label along.
    engine::Handle<GameObjects::MovableObject>* callouts[] = {&scene.callout3, &scene.callout2, &scene.callout1};
    engine::Handle<engine::ui::Image>* images[] = {&scene.callout3Image, &scene.callout2Image, &scene.callout1Image};
    const char* names[] = {"3", "2", "1"};
    for (int i = 0; i < 3; ++i)
    {
        Object* callout = Placed(std::string("Callout ") + names[i], root, {400, 400});
        *callouts[i] = callout->AddComponent<GameObjects::MovableObject>();
        *images[i] = Picture(callout);
        Text("Label", callout)->SetText(names[i]);
    }
    Object* go = Placed("Callout GO", root, {500, 400});
    Picture(go);
    Text("Label", go)->SetText("GO");
    scene.calloutGoRect = &Rect(go);
}

void BuildPause(DailyChallengeController& scene, Object* parent)
{
    Object* root = Stretched("Pause Screen", parent);
    scene.pauseScreen = HiddenGroup(root);
    Stretched("Shade", root)->AddComponent<engine::ui::Image>(); // catches the taps behind it
    LabelIn("Pause Message", root, {800, 200}, {0, 300}, "PAUSED");
    scene.pauseXBtn = ButtonObject("Pause Close Button", root, {120, 120}, {400, 700});
    scene.pauseGameBtn = ButtonObject("Resume Button", root, {500, 140}, {0, 0});
    Text("Label", &scene.pauseGameBtn->GetObject())->SetText("RESUME");
    scene.pauseLobbyBtn = ButtonObject("Pause Lobby Button", root, {500, 140}, {0, -200});
    Text("Label", &scene.pauseLobbyBtn->GetObject())->SetText("LOBBY");
    scene.pauseScreenGroupRoot = GroupRoot(root);
    auto* message = AdaLabel("Pause Message Ada", root);
    message->SetText("Game paused");
    scene.pauseScreenMessageLabelAda = message;
}

// The components that run the modes sit under one plain object on the root, while what they show
// is built under play. The visuals thus scale with the play area, and the components stay outside
// it.
void BuildKinds(DailyChallengeController& scene, Object* root, Object* play)
{
    Object* kinds = Ui("Speed Round Kinds", root);
    scene.classicSpeedRound = Ui("Classic", kinds)->AddComponent<SpeedRounds::ClassicSpeedRound>();

    auto* rush = Ui("Word Rush", kinds)->AddComponent<SpeedRounds::TimeRushSpeedRound>();
    rush->letterTemplate = CellTemplate();
    Object* letters = Placed("Word Rush Letters", play, {900, 120}, {0, 250});
    RowLayout(*letters);
    rush->letterParent = &Rect(letters);
    auto* rushBg = Picture(Placed("Word Rush Wheel Bg", play, kWheelSize, kWheelPosition));
    // The two wheel backgrounds have the same size and place and start switched off, so neither
    // shows until it is turned on for its mode.
    rushBg->GetObject().SetActive(false);
    rush->letterContainerBgImage = rushBg;
    scene.timeRushSpeedRound = rush;

    auto* crossword = Ui("Crossword Countdown", kinds)->AddComponent<SpeedRounds::CrosswordSpeedRound>();
    Object* boardRoot = Placed("Crossword Board", play, {900, 600}, {0, 300});
    auto* board = boardRoot->AddComponent<CrosswordController>();
    board->letterTemplate = CellTemplate();
    // The rows alone under their own parent: clearing the board destroys every child there.
    Object* rows = Stretched("Crossword Rows", boardRoot);
    // The column layout and the aspect fitter go on the rows object as well, so they shape only
    // the grid of rows and leave the 900 x 600 board root alone.
    board->crosswordParent = &Rect(rows);
    auto* column = rows->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    board->aspectRatioFitter = rows->AddComponent<engine::ui::AspectRatioFitter>();
    crossword->crosswordController = board;
    crossword->groupRoot = GroupRoot(boardRoot);
    // Kept on the board root and out of the rows, or the next clearing of the board would destroy
    // this label too.
    crossword->crosswordSummaryLabelAda = AdaLabel("Crossword Summary", boardRoot);
    scene.crosswordSpeedRound = crossword;

    auto* mystery = Ui("Mystery Words", kinds)->AddComponent<SpeedRounds::MysteryWordsSpeedRound>();
    mystery->letterTemplate = CellTemplate();
    // Same size and place as the Word Rush row, which works because the controller has one
    // selected kind at a time.
    Object* tiles = Placed("Mystery Words Letters", play, {900, 120}, {0, 250});
    RowLayout(*tiles);
    mystery->letterParent = &Rect(tiles);
    auto* mysteryBg = Picture(Placed("Mystery Words Wheel Bg", play, kWheelSize, kWheelPosition));
    mysteryBg->GetObject().SetActive(false);
    mystery->letterContainerBgImage = mysteryBg;
    mystery->groupRoot = GroupRoot(tiles);
    mystery->wordLabelAda = AdaLabel("Mystery Word", tiles);
    scene.mysteryWordsSpeedRound = mystery;
}

} // namespace

DailyChallengeController* DailyChallengeSceneBuilder::Build(engine::Scene& /*scene*/)
{
    auto* game = GameSceneRoot<DailyChallengeController>("Daily Challenge", VorbalinaScenes::DailyChallenge, false);
    Object* root = &game->GetObject();

    auto* background = Stretched("Background", root)->AddComponent<engine::ui::RawImage>();
    background->SetRaycastTarget(false);
    game->bgImage = background;

    // The background stays outside Content, so fading contentCanvasGroup leaves it on the screen
    // while the wheel, header, letters and buttons go.
    Object* content = Stretched("Content", root);
    game->contentCanvasGroup = content->AddComponent<engine::ui::CanvasGroup>();
    Object* play = Stretched("Game Play Container", content);
    game->gamePlayContainer = &Rect(play);
    game->gameplayContainerGroupRoot = GroupRoot(play);
    game->headerInfoDisplay = BuildHeader(play);

    Object* wheelArea = Stretched("Wheel Area", play);
    game->letterContainerCanvasGroup = wheelArea->AddComponent<engine::ui::CanvasGroup>();
    LetterContainerController* wheel = BuildWheel(wheelArea, play, false);
    game->letterContainer = &wheel->GetObject();

    Object* instructions = Placed("Instructions", play, {900, 100}, {0, 380});
    game->instructionsCanvasGroup = instructions->AddComponent<engine::ui::CanvasGroup>();
    Text("Label", instructions)->SetText("SPELL THE WORDS BEFORE THE TIME RUNS OUT");
    game->instructionsGroupRoot = GroupRoot(instructions);
    AdaLabel("Instructions Ada", instructions)->SetText("Spell the words before the time runs out");

    game->shuffleBtn = ButtonObject("Shuffle Button", play, {170, 170}, {430, -330});
    game->firstWordBadge = BuildFirstWordBadge(play);
    game->pieWordCounter = BuildPie(play);
    BuildKinds(*game, root, play);

    // From here on full-screen layers are added over the content. A later one covers an earlier
    // one: the pause screen lies over the countdown, the loading popup over the end screens, and
    // the prompts over both. A new layer belongs at the place that matches what it has to cover.
    Object* splash = Stretched("Splash Screen", root);
    game->splashScreen = HiddenGroup(splash);
    auto* splashBg = Stretched("Splash Background", splash)->AddComponent<engine::ui::RawImage>();
    splashBg->SetRaycastTarget(false);
    game->slashBgImage = splashBg;
    game->splashScreenGroupRoot = GroupRoot(splash);

    Object* timesUp = Stretched("Times Up Frame", root);
    game->timesUpFrame = HiddenGroup(timesUp);
    timesUp->AddComponent<engine::ui::Image>(); // catches the taps until the end screens
    game->clockRect = &Rect(Placed("Clock", timesUp, {300, 300}, {0, 300}));
    game->logoRect = &Rect(Placed("Logo", timesUp, {600, 300}, {0, 0}));

    game->goalWordsFound = BuildGoalCelebration(root);
    BuildCountdown(*game, root);
    BuildPause(*game, root);
    BuildEndScreens(*game, root, true);
    game->loadingPopup = BuildLoadingPopup(root);
    // The lambda returns the four addresses in the order of iconNames. std::array deduces its type
    // from the list, so the four fields must share one handle type; a different one among them
    // would not compile. The controller keeps no handle to the prompt, so the returned pointer is
    // dropped.
    BuildPrompt<GameObjects::SpeedRoundLockedPrompt>("Speed Round Locked Prompt", root, [](auto& p) {
        return std::array{&p.lockedSpeedRoundRect, &p.lockedWordRushRect, &p.lockedCrosswordCountdownRect,
                          &p.lockedMysteryWordsRect};
    });
    BuildPrompt<GameObjects::SpeedRoundUnlockPrompt>("Speed Round Unlock Prompt", root, [](auto& p) {
        return std::array{&p.missedSpeedRoundRect, &p.missedWordRushRect, &p.missedCrosswordCountdownRect,
                          &p.missedMysteryWordsRect};
    });
    // The controller and the celebration each hold their own audioClips, made from the same enum,
    // so a sound name means the same clip in both.
    game->audioClips = NamedClips<AudioController::DailyChallengeSounds>();
    return game;
}

} // namespace Controller
