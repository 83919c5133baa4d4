#pragma once

// The small pieces the scene builders assemble their user-interface trees from. Every builder that
// shows the word grid or the letter wheel builds them here, so that the boards look and wire alike.

#include "game/shell/VorbalinaScenes.h"

#include "game/shell/AudioController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class Image;
}
namespace engine::ui
{
class CanvasGroup;
}
namespace GameObjects
{
class GridLetter;
class LayeredText;
}
namespace Ftux
{
class FtuxDialogue;
}
namespace AnimationSequences
{
class LevelComplete;
}

namespace Controller
{

class BaseGameController;
class LetterContainerController;
class LevelInfoHeaderController;
class WordGridController;

namespace SceneParts
{

// The layout's reference size: a phone held upright.
inline constexpr engine::Vector2 kReference{1080, 1920};
// Where the wheel sits in the play area, and its size. Anything laid over the wheel in its local
// coordinates (the coaching arrow) shares these.
inline constexpr engine::Vector2 kWheelPosition{0, -560};
inline constexpr engine::Vector2 kWheelSize{600, 600};

engine::Object* Ui(std::string name, engine::Object* parent);

// A game scene's root object: a canvas scaled from the reference size and the scene's canvas group.
engine::Object* SceneRoot(std::string name);
// Ties a scene controller on such a root to its canvas and canvas group.
void WireScene(BaseGameController& game, VorbalinaScenes sceneType, bool showBannerAd);
// A scene root named `name` with its controller of type Game, wired.
template <class Game>
Game* GameSceneRoot(const std::string& name, VorbalinaScenes sceneType, bool showBannerAd)
{
    auto* game = SceneRoot(name)->AddComponent<Game>();
    WireScene(*game, sceneType, showBannerAd);
    return game;
}
engine::ui::RectTransform& Rect(engine::Object* object);
// A rectangle of `size` at `position` from the parent's centre.
engine::Object* Placed(std::string name, engine::Object* parent, engine::Vector2 size,
                       engine::Vector2 position = {0, 0});
// A rectangle filling its parent.
engine::Object* Stretched(std::string name, engine::Object* parent);
// Texts and pictures never catch taps: only buttons, blockers and the wheel's touch areas do.
engine::text::Label* Text(std::string name, engine::Object* parent);
engine::ui::Image* Picture(engine::Object* object);
// A tappable button on `object` (an image as the tap target).
engine::ui::Button* ButtonOn(engine::Object* object);
engine::ui::Button* ButtonObject(std::string name, engine::Object* parent, engine::Vector2 size,
                                 engine::Vector2 position = {0, 0});
engine::access::AccessibleGroupRoot* GroupRoot(engine::Object* object);
engine::access::AccessibleLabel* AdaLabel(std::string name, engine::Object* parent);
// A tutorial's speech bubble over the whole of `parent`: a tap-anywhere blocker and the avatar, texts,
// arrow and pop-out of the bubble, its anchor `anchorY` units from the middle (up when positive).
Ftux::FtuxDialogue* DialogueBubble(engine::Object* parent, float anchorY);
// The avatar's eight poses, each a picture named after its pose.
void AddAvatarPoses(Ftux::FtuxDialogue& bubble);
// A row whose children keep their own sizes.
void RowLayout(engine::Object& root);
engine::Template<GameObjects::GridLetter> CellTemplate();

// The word grid on `root` (made and placed by the caller), its reading group under `adaParent`.
WordGridController* BuildGrid(engine::Object* root, engine::Object* adaParent);

// The letter wheel at its place in `parent`, with the word display around it; its reading group goes
// under `adaParent`. `withPointsDisplay` adds the word's points label under the display.
LetterContainerController* BuildWheel(engine::Object* parent, engine::Object* adaParent, bool withPointsDisplay);

// An overlay: hidden, and transparent to taps until it shows.
engine::ui::CanvasGroup* HiddenGroup(engine::Object* object);
// A two-layer label filling a new object under `parent`.
GameObjects::LayeredText* Layered(std::string name, engine::Object* parent);
// The game header: lobby buttons, level labels, the round timer, points, the word goal meter and the
// callouts.
LevelInfoHeaderController* BuildHeader(engine::Object* parent);
// The end-of-game screens under `parent`, wired into the game's queue fields: a speed round's result
// screen, or a level's result and chest screens, and the screens both kinds share.
void BuildEndScreens(BaseGameController& game, engine::Object* parent, bool speedRound);
// The chest opening's parts on its screen object.
void LayOutLevelComplete(AnimationSequences::LevelComplete& chest);

// Short silent clips named after the members of a sound enumeration (the audio assets are swapped
// in by name).
template <class E>
std::vector<AudioController::ClipPtr> NamedClips()
{
    std::vector<AudioController::ClipPtr> clips;
    for (E sound : engine::EnumValues<E>())
        clips.push_back(engine::audio::AudioClip::Create(std::string(engine::EnumName(sound)), 1.0f));
    return clips;
}

} // namespace SceneParts

} // namespace Controller
