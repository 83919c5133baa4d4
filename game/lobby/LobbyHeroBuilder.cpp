/*
 * Assembles the lobby hero as a tree of UI objects and returns the component that holds references
 * to its parts. Build makes the clock with its word and coins, then the tilted board with its
 * word, then the logo, using Art, Path and Demo for the recurring pieces. Nothing moves here: the
 * code sets positions and flight curves. The two must agree, because the last point of a curve
 * repeats the position at which its clock or board is placed.
 */
#include "game/lobby/LobbyHeroBuilder.h"

#include "game/level/SceneParts.h"
#include "game/lobby/AnimatedLetterContainer.h"
#include "game/lobby/DailyChallengeLobbyHero.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/VorbalinaBezierPath.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace LobbyComponents
{

namespace
{

using engine::Object;
using engine::Vector2;
using namespace Controller::SceneParts;

// Clears the raycast target so the picture catches no input, and returns the image for further
// setup, as Demo needs for its connectors.
engine::ui::Image* Art(Object* object)
{
    engine::ui::Image* image = Picture(object);
    image->SetRaycastTarget(false);
    return image;
}

// Builds the curve from four marker objects under one root. The component is given their
// transforms, not copies of the coordinates, so the markers must live as long as the path is used.
Utils::VorbalinaBezierPath* Path(const std::string& name, Object* parent, Vector2 start, Vector2 c1, Vector2 c2,
                                 Vector2 end)
{
    Object* root = Placed(name, parent, {10, 10});
    auto* path = root->AddComponent<Utils::VorbalinaBezierPath>();
    path->startPoint = &Placed("P0", root, {1, 1}, start)->GetTransform();
    path->controlPoint1 = &Placed("P1", root, {1, 1}, c1)->GetTransform();
    path->controlPoint2 = &Placed("P2", root, {1, 1}, c2)->GetTransform();
    path->endPoint = &Placed("P3", root, {1, 1}, end)->GetTransform();
    return path;
}

// A word demo of `letters` tiles in a row under `parent`.
GameObjects::AnimatedLetterContainer* Demo(const std::string& name, Object* parent, int letters)
{
    Object* root = Placed(name, parent, {100.0f * static_cast<float>(letters), 120});
    auto* demo = root->AddComponent<GameObjects::AnimatedLetterContainer>();
    demo->playAreaCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    // Centres the row on zero with a step of 100: four letters start at -150 and end at 150, five
    // run from -200 to 200.
    const float left = -50.0f * static_cast<float>(letters - 1);
    for (int i = 0; i < letters; ++i)
    {
        Object* tile = Placed("Letter " + std::to_string(i), root, {90, 90}, {left + 100.0f * static_cast<float>(i), 0});
        Art(tile);
        demo->letterBgs.emplace_back(&Rect(tile));
        // A connector sits midway between two neighbours, so the last tile gets none: four letters
        // have three, at -100, 0 and 100.
        if (i + 1 < letters)
        {
            auto* connector = Art(Placed("Connector " + std::to_string(i), root, {100, 16},
                                         {left + 100.0f * static_cast<float>(i) + 50.0f, 0}));
            connector->SetType(engine::ui::Image::Type::Filled);
            demo->letterConnectors.emplace_back(connector);
        }
    }
    Object* hand = Placed("Hand", root, {80, 100});
    Art(hand);
    demo->hand = &Rect(hand);
    return demo;
}

} // namespace

GameObjects::DailyChallengeLobbyHero* LobbyHeroBuilder::Build(Object* parent)
{
    Object* root = Placed("Speed Round Hero", parent, {1080, 700}, {0, -350});
    auto* hero = root->AddComponent<GameObjects::DailyChallengeLobbyHero>();
    hero->frameRect = &Rect(root);
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    hero->frameCanvasGroup = group;

    Object* clock = Placed("Clock", root, {300, 300}, {-250, 50});
    Art(clock);
    hero->clock = &Rect(clock);
    // Word, coins and confetti are children of the clock, so they travel with it.
    hero->animatedLettersClock = Demo("Clock Word", clock, 4);
    hero->clockPath = Path("Clock Path", root, {-700, 400}, {-600, 300}, {-400, 100}, {-250, 50});
    Object* coins = Placed("Coins", clock, {300, 300});
    Art(coins);
    hero->coinParticleCluster = coins;
    hero->coinConfetti = Placed("Coin Confetti", clock, {10, 10})->AddComponent<GameObjects::ConfettiController>();

    Object* board = Placed("Tilted Board", root, {500, 200}, {220, -150});
    Art(board);
    hero->tiltedBoardRect = &Rect(board);
    hero->animatedLettersTilted = Demo("Board Word", board, 5);
    hero->tiltedBoardPath = Path("Board Path", root, {700, -500}, {600, -400}, {400, -200}, {220, -150});

    Object* logo = Placed("Logo", root, {800, 200}, {0, 250});
    hero->logoTop = &Rect(Placed("Logo Top", logo, {600, 100}, {0, 40}));
    Art(&hero->logoTop->GetObject());
    hero->logoTokens = &Rect(Placed("Logo Tokens", logo, {600, 80}, {0, -50}));
    Art(&hero->logoTokens->GetObject());
    const char* circles[] = {"Logo Circle 1", "Logo Circle 2", "Logo Circle Connector"};
    // Matched to the names by index: both arrays must keep the same order, and the loop's 3 must
    // equal their length. The circles land at x = -300, 0 and 300.
    engine::Handle<engine::ui::RectTransform>* slots[] = {&hero->logoCircleBg1, &hero->logoCircleBg2,
                                                          &hero->logoCircleConnector};
    for (int i = 0; i < 3; ++i)
    {
        Object* circle = Placed(circles[i], logo, {120, 120}, {-300.0f + 300.0f * static_cast<float>(i), 0});
        Art(circle);
        *slots[i] = &Rect(circle);
    }
    return hero;
}

} // namespace LobbyComponents
