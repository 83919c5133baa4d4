/*
 * Creates the coaching board's object tree in code and leaves the board controller with handles to
 * the parts it has to drive. Build makes the root first and passes the board and a parent object
 * to one helper per area; each helper adds its objects under that parent and mostly writes the
 * results straight into the board's fields. Siblings made later draw over earlier ones, so the
 * order of the helper calls is also the drawing order. The start state is set here as well: panels
 * that are to appear later begin with alpha 0 and let the pointer through.
 */
#include "game/level/CoachingSceneBuilder.h"

#include "game/level/CoachingArrowController.h"
#include "game/level/CoachingTipsScreen.h"
#include "game/level/LetterContainerController.h"
#include "game/level/SceneParts.h"
#include "game/level/UserCoachingController.h"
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
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Controller
{

namespace
{

using engine::Object;
using engine::Vector2;
using engine::ui::RectTransform;

using namespace SceneParts;

// Gives an object its own canvas group together with its start state, so that the board can later
// fade the whole branch through a single alpha. With blocks false the pointer passes through the
// branch to whatever lies behind it.
engine::ui::CanvasGroup* Group(Object* object, float alpha, bool blocks)
{
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(blocks);
    return group;
}

// The wheel's sounds: short silent clips named after the sounds (the audio assets are swapped in by
// name).
std::vector<AudioController::ClipPtr> WheelClips()
{
    std::vector<AudioController::ClipPtr> clips;
    // The clip takes the enum value's own name, so renaming a sound in the enum renames its clip
    // too, and an asset matched by name has to follow.
    for (auto sound : engine::EnumValues<AudioController::LetterContainerSounds>())
        clips.push_back(engine::audio::AudioClip::Create(std::string(engine::EnumName(sound)), 1.0f));
    return clips;
}

// --- parts -------------------------------------------------------------------------------------------

void BuildInstructions(UserCoachingController* board, Object* parent)
{
    Object* root = Placed("Instructions", parent, {1000, 300}, {0, 780});
    board->instructionsCanvasGroup = Group(root, 1, false);
    // Header Bg and Header have the same size and offset, so the two texts lie exactly on each
    // other. The background copy is made first and therefore stays behind; move or resize both
    // together.
    board->instructionsHeaderBg = Text("Header Bg", Placed("Header Bg Holder", root, {1000, 160}, {0, 60}));
    board->instructionsHeader = Text("Header", Placed("Header Holder", root, {1000, 160}, {0, 60}));
    board->instructions = Text("Instructions", Placed("Instructions Holder", root, {1000, 120}, {0, -90}));
    board->instructionsHeaderAda = AdaLabel("Header Ada", root);
    board->instructionsLabelAda = AdaLabel("Instructions Ada", root);
}

// Wraps the shared grid builder in a holder whose canvas group the board can fade. The inner call
// is qualified because this helper has the same name as the one in SceneParts.
WordGridController* BuildGrid(UserCoachingController* board, Object* parent)
{
    Object* holder = Placed("Word Grid Group", parent, {1000, 640}, {0, 340});
    board->wordGridCanvasGroup = Group(holder, 1, true);
    auto* grid = SceneParts::BuildGrid(Stretched("Word Grid", holder), parent);
    // The board gets its own handle to the grid's accessibility root, so it can switch the grid
    // for screen readers without going through the grid.
    board->wordGridGroupRoot = grid->groupRoot;
    return grid;
}

// Works like BuildGrid for the letters, but also hands the wheel its clips. The controller is
// returned because Build still needs its object for the board.
LetterContainerController* BuildWheel(UserCoachingController* board, Object* parent)
{
    Object* holder = Stretched("Letter Container Group", parent);
    board->letterContainerCanvasGroup = Group(holder, 1, true);
    auto* wheel = SceneParts::BuildWheel(holder, parent, false);
    wheel->audioClips = WheelClips();
    board->letterContainerGroupRoot = wheel->groupRoot;
    return wheel;
}

void BuildArrow(UserCoachingController* board, Object* parent)
{
    // Over the wheel, at its place and size: the arrow moves in the wheel's local coordinates. The
    // frame lets taps through; only the arrow itself catches the pointer (to vanish under it).
    Object* frame = Placed("Arrow Frame", parent, kWheelSize, kWheelPosition);
    // The frame has no image of its own, so although its group blocks raycasts there is nothing on
    // it for a tap to hit.
    board->arrowFrameCanvasGroup = Group(frame, 1, true);
    Object* arrowObject = Placed("Arrow", frame, {140, 70});
    // The image also gives the pointer a surface: without a graphic here the arrow could not
    // notice the finger arriving and fade out.
    arrowObject->AddComponent<engine::ui::Image>();
    auto* arrow = arrowObject->AddComponent<GameObjects::CoachingArrowController>();
    arrow->arrow = &Rect(arrowObject);
    // Starts invisible and lets the pointer through; SetArrow on the controller turns both around
    // when the first arrow is drawn.
    arrow->canvasGroup = Group(arrowObject, 0, false);
    board->arrow = arrow;
}

// A booster button the board explains: display only (a tap does nothing in the practice), with its
// own canvas so that the board can draw it above the bubble's blocker.
engine::ui::Canvas* BuildBooster(const std::string& name, Object* parent, Vector2 position,
                                 engine::Handle<engine::ui::CanvasGroup>& group)
{
    Object* root = Placed(name, parent, {170, 170}, position);
    // Written through the reference, which is the board's own field for this booster. The canvas
    // goes back as the return value instead, and Build stores it.
    group = Group(root, 1, false);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    Picture(Stretched("Button", root));
    Picture(Placed("Icon", root, {120, 120}));
    return canvas;
}

// Builds the speech bubble in two layers: a stretched blocker at the back and, over it, an anchor
// holding every visible part. Moving the anchor moves the bubble, avatar, texts and arrow together
// while the blocker keeps covering the screen.
Ftux::FtuxDialogue* BuildDialogue(UserCoachingController* board, Object* parent)
{
    Object* root = Stretched("Dialogue", parent);
    auto* bubble = root->AddComponent<Ftux::FtuxDialogue>();
    board->dialogueGroupRoot = GroupRoot(root);
    Object* blocker = Stretched("Blocker", root);
    bubble->blockerImage = blocker->AddComponent<engine::ui::Image>();
    bubble->blockerImage->SetRaycastTarget(false); // catches taps only in the explanation steps
    // Fully transparent at first, so the blocker neither darkens the board nor, with its raycast
    // target off, takes taps from it.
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
    AddAvatarPoses(*bubble);
    return bubble;
}

// The board keeps no handle to the overlay; the screen component holds its own parts and attaches
// the close action itself when it starts, which is why no listener is added here.
void BuildTips(Object* parent)
{
    Object* root = Stretched("Coaching Tips", parent);
    auto* tips = root->AddComponent<GameObjects::CoachingTipsScreen>();
    // Already hidden when built, so the overlay cannot flash up or swallow taps before its Start
    // runs.
    tips->screenAlpha = Group(root, 0, false);
    tips->groupRoot = GroupRoot(root);
    Picture(Stretched("Shade", root));
    Object* frame = Placed("Frame", root, {900, 1000});
    Picture(frame);
    auto* header = Text("Header", Placed("Header Holder", frame, {800, 160}, {0, 380}));
    header->SetText("Tips");
    tips->headerLabel = AdaLabel("Header Ada", frame);
    // Copied from the visible header, so the spoken title cannot drift from the one on screen.
    tips->headerLabel->SetText(header->Text());
    tips->closeBtn = ButtonObject("Close Button", frame, {120, 120}, {400, 460});
}

} // namespace

UserCoachingController* CoachingSceneBuilder::Build(engine::Scene& /*scene*/)
{
    auto* board = GameSceneRoot<UserCoachingController>("Coaching Board", VorbalinaScenes::Coaching, false);
    Object* root = &board->GetObject();
    board->coachingParentGroupRoot = GroupRoot(root);

    Picture(Stretched("Background", root));
    Object* content = Stretched("Content", root);
    // Added without the Group helper, so its alpha and blocking stay at the component's defaults.
    board->contentCanvasGroup = content->AddComponent<engine::ui::CanvasGroup>();
    Object* play = Stretched("Game Play Container", content);
    board->gamePlayContainer = &Rect(play);

    BuildInstructions(board, play);
    board->wordGrid = BuildGrid(board, play);
    LetterContainerController* wheel = BuildWheel(board, play);
    board->letterContainer = &wheel->GetObject();
    BuildArrow(board, play);
    // The two boosters share x 430 and are 200 apart in height. Each is 170 high, which leaves a
    // gap of 30 between them.
    board->hintCanvas = BuildBooster("Hints", play, {430, -130}, board->hintsCanvasGroup);
    board->shuffleCanvas = BuildBooster("Shuffles", play, {430, -330}, board->shufflesCanvasGroup);

    // A sibling of the play container, as are the two buttons below, so hiding the play area alone
    // leaves them in place.
    Object* finalPanel = Stretched("Final Instructions", content);
    board->finalInstructions = Group(finalPanel, 0, false);

    // The sign-in leads to a user load, which ends the board for the lobby; the skip ends it at once.
    engine::ui::Button* signIn = ButtonObject("Sign In Button", content, {300, 110}, {-350, 880});
    Text("Label", &signIn->GetObject())->SetText("SIGN IN");
    signIn->onClick.AddListener([] { qor::Qor::LoadLogin(); });
    board->signInBtn = signIn;
    engine::ui::Button* skip = ButtonObject("Skip Button", content, {300, 110}, {350, 880});
    Text("Label", &skip->GetObject())->SetText("SKIP");
    // The listener keeps a handle and not the raw pointer: if the board is gone when the tap
    // arrives, Get returns null and the tap does nothing.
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
    // Made after the bubble under the same root, so the tips would cover it when shown.
    BuildTips(root);
    return board;
}

} // namespace Controller
