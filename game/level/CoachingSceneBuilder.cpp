#include "game/level/CoachingSceneBuilder.h"

#include "game/level/CoachingArrowController.h"
#include "game/level/CoachingTipsScreen.h"
#include "game/level/GridLetter.h"
#include "game/level/GridWord.h"
#include "game/level/GridWordRow.h"
#include "game/level/LetterConnectorController.h"
#include "game/level/LetterContainerController.h"
#include "game/level/UserCoachingController.h"
#include "game/level/UserLetter.h"
#include "game/level/UserLetterTouchArea.h"
#include "game/level/WordGridController.h"
#include "game/shell/AudioController.h"
#include "game/tutorials/FtuxDialogue.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/text/FontAsset.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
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

// The layout's reference size: a phone held upright.
constexpr Vector2 kReference{1080, 1920};
// Where the wheel sits in the play area; the arrow's frame shares it so that the wheel's local
// letter positions place the arrow.
constexpr Vector2 kWheelPosition{0, -560};
constexpr Vector2 kWheelSize{600, 600};

Object* Ui(const std::string& name, Object* parent)
{
    return Object::Create<RectTransform>(name, parent);
}

RectTransform& Rect(Object* object)
{
    return object->TransformAs<RectTransform>();
}

Object* Placed(const std::string& name, Object* parent, Vector2 size, Vector2 position = {0, 0})
{
    Object* object = Ui(name, parent);
    RectTransform& rect = Rect(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Object* Stretched(const std::string& name, Object* parent)
{
    Object* object = Ui(name, parent);
    RectTransform& rect = Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return object;
}

// Texts and pictures never catch taps: the wheel's letters, the buttons and the bubble's blocker do.
engine::text::Label* Text(const std::string& name, Object* parent)
{
    auto* label = Stretched(name, parent)->AddComponent<engine::text::Label>();
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Image* Picture(Object* object)
{
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetRaycastTarget(false);
    return image;
}

engine::ui::Button* ButtonObject(const std::string& name, Object* parent, Vector2 size, Vector2 position)
{
    Object* object = Placed(name, parent, size, position);
    object->AddComponent<engine::ui::Image>(); // the tap target
    return object->AddComponent<engine::ui::Button>();
}

engine::ui::CanvasGroup* Group(Object* object, float alpha, bool blocks)
{
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(blocks);
    return group;
}

engine::access::AccessibleGroupRoot* GroupRoot(Object* object)
{
    return object->AddComponent<engine::access::AccessibleGroupRoot>();
}

engine::access::AccessibleLabel* AdaLabel(const std::string& name, Object* parent)
{
    return Ui(name, parent)->AddComponent<engine::access::AccessibleLabel>();
}

void RowLayout(Object& root)
{
    auto* layout = root.AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
}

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

// The wheel's sounds: short silent clips named after the sounds (the audio assets are swapped in by
// name).
std::vector<AudioController::ClipPtr> WheelClips()
{
    std::vector<AudioController::ClipPtr> clips;
    for (auto sound : engine::EnumValues<AudioController::LetterContainerSounds>())
        clips.push_back(engine::audio::AudioClip::Create(std::string(engine::EnumName(sound)), 1.0f));
    return clips;
}

// --- parts -------------------------------------------------------------------------------------------

void BuildInstructions(UserCoachingController* board, Object* parent)
{
    Object* root = Placed("Instructions", parent, {1000, 300}, {0, 780});
    board->instructionsCanvasGroup = Group(root, 1, false);
    board->instructionsHeaderBg = Text("Header Bg", Placed("Header Bg Holder", root, {1000, 160}, {0, 60}));
    board->instructionsHeader = Text("Header", Placed("Header Holder", root, {1000, 160}, {0, 60}));
    board->instructions = Text("Instructions", Placed("Instructions Holder", root, {1000, 120}, {0, -90}));
    board->instructionsHeaderAda = AdaLabel("Header Ada", root);
    board->instructionsLabelAda = AdaLabel("Instructions Ada", root);
}

WordGridController* BuildGrid(UserCoachingController* board, Object* parent)
{
    Object* holder = Placed("Word Grid Group", parent, {1000, 640}, {0, 340});
    board->wordGridCanvasGroup = Group(holder, 1, true);
    Object* root = Stretched("Word Grid", holder);
    auto* grid = root->AddComponent<WordGridController>();
    grid->frame = &Rect(root);
    grid->layoutGroup = root->AddComponent<engine::ui::VerticalLayoutGroup>();
    grid->layoutGroup->SetChildControlHeight(false);
    grid->layoutGroup->SetChildForceExpandHeight(false);
    Object* ada = Stretched("Word Grid Ada", parent);
    grid->groupRoot = GroupRoot(ada);
    board->wordGridGroupRoot = grid->groupRoot;
    grid->wordGridSummeryLabelAda = AdaLabel("Word Grid Summary", ada);
    const auto cell = CellTemplate();
    const auto word = engine::Template<GameObjects::GridWord>::WithTransform<RectTransform>("gridWord", [cell](Object& w) {
        auto* gridWord = w.AddComponent<GameObjects::GridWord>();
        gridWord->frame = &Rect(&w);
        gridWord->gridLetter = cell;
        RowLayout(w);
        gridWord->accessibleLabel = Ui("label", &w)->AddComponent<engine::access::AccessibleLabel>();
    });
    grid->wordRow = engine::Template<GameObjects::GridWordRow>::WithTransform<RectTransform>("wordRow", [word](Object& r) {
        auto* row = r.AddComponent<GameObjects::GridWordRow>();
        row->frame = &Rect(&r);
        row->gridWord = word;
        RowLayout(r);
    });
    return grid;
}

LetterContainerController* BuildWheel(UserCoachingController* board, Object* parent)
{
    Object* holder = Stretched("Letter Container Group", parent);
    board->letterContainerCanvasGroup = Group(holder, 1, true);
    Object* root = Placed("Letter Container", holder, kWheelSize, kWheelPosition);
    auto* wheel = root->AddComponent<LetterContainerController>();
    wheel->containerFrame = &Rect(root);
    wheel->canvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    const auto selectedFont = engine::text::FontAsset::CreateDefault("Selected Letter");
    wheel->userLetter = engine::Template<GameObjects::UserLetter>::WithTransform<RectTransform>(
        "userLetter", [selectedFont](Object& letterRoot) {
            auto* letter = letterRoot.AddComponent<GameObjects::UserLetter>();
            letter->frame = &Rect(&letterRoot);
            letter->letterBg = Picture(Stretched("bg", &letterRoot));
            letter->label = Text("label", &letterRoot);
            letter->selectedLabelFont = selectedFont;
            letter->bgColor = engine::Color(0.2f, 0.4f, 1.0f, 1.0f);
            Object* touch = Stretched("touch", &letterRoot);
            touch->AddComponent<engine::ui::Image>();
            touch->AddComponent<GameObjects::UserLetterTouchArea>()->parentLetter = letter;
        });
    wheel->letterConnectorObject =
        engine::Template<LetterConnectorController>::WithTransform<RectTransform>("line", [](Object& line) {
            Rect(&line).SetPivot({0.5f, 0});
            Rect(&line).SetSizeDelta({10, 0});
            Picture(&line);
            line.AddComponent<LetterConnectorController>();
        });
    Object* display = Placed("Word Display", holder, {700, 110}, {0, -170});
    wheel->wordDisplayRect = &Rect(display);
    wheel->wordDisplay = display->AddComponent<engine::text::Label>();
    wheel->wordDisplay->SetRaycastTarget(false);
    wheel->wordDisplayHeader = Text("Word Display Header", Placed("Word Display Header", holder, {700, 80}, {0, -100}));
    wheel->wordDisplayGridParent = &Rect(Placed("Word Display Cells", holder, {700, 110}, {0, -170}));
    wheel->wordDisplayGridLetter = CellTemplate();
    wheel->errorDisplayFont = engine::text::FontAsset::CreateDefault("Error Display");
    wheel->audioClips = WheelClips();
    Object* ada = Stretched("Letter Container Ada", parent);
    wheel->groupRoot = GroupRoot(ada);
    board->letterContainerGroupRoot = wheel->groupRoot;
    wheel->submitButtonAda = Ui("Submit", ada)->AddComponent<engine::access::AccessibleButton>();
    return wheel;
}

void BuildArrow(UserCoachingController* board, Object* parent)
{
    // Over the wheel, at its place and size: the arrow moves in the wheel's local coordinates. The
    // frame lets taps through; only the arrow itself catches the pointer (to vanish under it).
    Object* frame = Placed("Arrow Frame", parent, kWheelSize, kWheelPosition);
    board->arrowFrameCanvasGroup = Group(frame, 1, true);
    Object* arrowObject = Placed("Arrow", frame, {140, 70});
    arrowObject->AddComponent<engine::ui::Image>();
    auto* arrow = arrowObject->AddComponent<GameObjects::CoachingArrowController>();
    arrow->arrow = &Rect(arrowObject);
    arrow->canvasGroup = Group(arrowObject, 0, false);
    board->arrow = arrow;
}

// A booster button the board explains: display only (a tap does nothing in the practice), with its
// own canvas so that the board can draw it above the bubble's blocker.
engine::ui::Canvas* BuildBooster(const std::string& name, Object* parent, Vector2 position,
                                 engine::Handle<engine::ui::CanvasGroup>& group)
{
    Object* root = Placed(name, parent, {170, 170}, position);
    group = Group(root, 1, false);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    Picture(Stretched("Button", root));
    Picture(Placed("Icon", root, {120, 120}));
    return canvas;
}

Ftux::FtuxDialogue* BuildDialogue(UserCoachingController* board, Object* parent)
{
    Object* root = Stretched("Dialogue", parent);
    auto* bubble = root->AddComponent<Ftux::FtuxDialogue>();
    board->dialogueGroupRoot = GroupRoot(root);
    Object* blocker = Stretched("Blocker", root);
    bubble->blockerImage = blocker->AddComponent<engine::ui::Image>();
    bubble->blockerImage->SetRaycastTarget(false); // catches taps only in the explanation steps
    bubble->blockerImage->SetAlpha(0);
    bubble->blockerBtn = blocker->AddComponent<engine::ui::Button>();
    Object* anchor = Placed("Anchor", root, {900, 400}, {0, 200});
    bubble->anchor = &Rect(anchor);
    Picture(Stretched("Bubble", anchor));
    bubble->avatarImage = Picture(Placed("Avatar", anchor, {200, 200}, {-340, 0}));
    bubble->mainText = Text("Main Text", Placed("Main", anchor, {600, 240}, {100, 40}));
    bubble->callToActionText = Text("Call To Action", Placed("Call", anchor, {600, 80}, {100, -140}));
    bubble->arrowImage = Picture(Placed("Arrow", anchor, {80, 80}, {0, -220}));
    Object* popout = Placed("Popout", anchor, {200, 200}, {340, 0});
    bubble->popoutObject = popout;
    bubble->popoutImage = Picture(popout);
    bubble->accessibleMainTextLabel = AdaLabel("Main Text Ada", anchor);
    bubble->accessibleNextBtn = Ui("Next Ada", anchor)->AddComponent<engine::access::AccessibleButton>();
    return bubble;
}

void BuildTips(Object* parent)
{
    Object* root = Stretched("Coaching Tips", parent);
    auto* tips = root->AddComponent<GameObjects::CoachingTipsScreen>();
    tips->screenAlpha = Group(root, 0, false);
    tips->groupRoot = GroupRoot(root);
    Picture(Stretched("Shade", root));
    Object* frame = Placed("Frame", root, {900, 1000});
    Picture(frame);
    auto* header = Text("Header", Placed("Header Holder", frame, {800, 160}, {0, 380}));
    header->SetText("Tips");
    tips->headerLabel = AdaLabel("Header Ada", frame);
    tips->headerLabel->SetText(header->Text());
    tips->closeBtn = ButtonObject("Close Button", frame, {120, 120}, {400, 460});
}

} // namespace

UserCoachingController* CoachingSceneBuilder::Build(engine::Scene& /*scene*/)
{
    Object* root = Ui("Coaching Board", nullptr);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    auto* sceneGroup = root->AddComponent<engine::ui::CanvasGroup>();
    auto* board = root->AddComponent<UserCoachingController>();
    board->sceneType = VorbalinaScenes::Coaching;
    board->canvasGroup = sceneGroup;
    board->visualsCanvas = canvas;
    board->showBannerAd = false;
    board->coachingParentGroupRoot = GroupRoot(root);

    Picture(Stretched("Background", root));
    Object* content = Stretched("Content", root);
    board->contentCanvasGroup = content->AddComponent<engine::ui::CanvasGroup>();
    Object* play = Stretched("Game Play Container", content);
    board->gamePlayContainer = &Rect(play);

    BuildInstructions(board, play);
    board->wordGrid = BuildGrid(board, play);
    LetterContainerController* wheel = BuildWheel(board, play);
    board->letterContainer = &wheel->GetObject();
    BuildArrow(board, play);
    board->hintCanvas = BuildBooster("Hints", play, {430, -130}, board->hintsCanvasGroup);
    board->shuffleCanvas = BuildBooster("Shuffles", play, {430, -330}, board->shufflesCanvasGroup);

    Object* finalPanel = Stretched("Final Instructions", content);
    board->finalInstructions = Group(finalPanel, 0, false);

    // The sign-in leads to a user load, which ends the board for the lobby; the skip ends it at once.
    engine::ui::Button* signIn = ButtonObject("Sign In Button", content, {300, 110}, {-350, 880});
    Text("Label", &signIn->GetObject())->SetText("SIGN IN");
    signIn->onClick.AddListener([] { qor::Qor::LoadLogin(); });
    board->signInBtn = signIn;
    engine::ui::Button* skip = ButtonObject("Skip Button", content, {300, 110}, {350, 880});
    Text("Label", &skip->GetObject())->SetText("SKIP");
    engine::Handle<UserCoachingController> self(board);
    skip->onClick.AddListener([self] {
        if (auto* b = self.Get())
        {
            b->DisableUI();
            b->HandOver();
        }
    });
    board->skipBtn = skip;

    // Last: the bubble and its blocker draw over the play area; only a highlighted booster (its own
    // canvas sorted above) comes through.
    board->ftuxDialogue = BuildDialogue(board, root);
    BuildTips(root);
    return board;
}

} // namespace Controller
