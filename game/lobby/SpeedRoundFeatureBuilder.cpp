/*
 * Builds the speed-round strip in code and wires it for use: a frame with canvas and canvas group,
 * a horizontal scroll view inside it, and a container on the scroll view. No round tiles are
 * placed here. The container receives a tile template and the content rectangle instead, and gets
 * its rounds later through SpeedRoundFeature::InitSpeedRoundsContainer.
 */
#include "game/lobby/SpeedRoundFeatureBuilder.h"

#include "game/level/SceneParts.h"
#include "game/lobby/SpeedRoundFeature.h"
#include "game/lobby/SpeedRoundFeatureIcon.h"
#include "game/lobby/SpeedRoundsFeatureContainer.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Template.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace LobbyComponents
{

namespace
{

using engine::Object;
using namespace Controller::SceneParts;

constexpr engine::Vector2 kTileSize{240, 260};

// The recipe captures nothing and wires each tile from the root it is handed, so tiles share no
// parts through it.
engine::Template<SpeedRoundFeatureIcon> TileTemplate()
{
    return engine::Template<SpeedRoundFeatureIcon>::WithTransform<engine::ui::RectTransform>(
        "Speed Round Tile", [](Object& root) {
            Rect(&root).SetSizeDelta(kTileSize);
            auto* icon = root.AddComponent<SpeedRoundFeatureIcon>();
            // Pairs a panel name with the address of the field that will hold its transform. The
            // three fields must have the same type, or the braced list would not compile.
            for (auto [name, field] : {std::pair{"Word Rush Panel", &icon->wordRushBgPanelTransform},
                                       std::pair{"Crossword Countdown Panel", &icon->crosswordCountdownBgPanelTransform},
                                       std::pair{"Mystery Words Panel", &icon->mysteryWordsBgPanelTransform}})
            {
                Object* panel = Stretched(name, &root);
                Picture(panel);
                // At scale 0 the panel has no visible size, so a new tile shows none of the three
                // until one is scaled up.
                Rect(panel).SetLocalScale({0, 0, 0});
                *field = &panel->GetTransform();
            }
            Object* foreground = Stretched("Current Round Panel", &root);
            icon->currentSpeedRoundFgPanelContainerCanvasGroup = HiddenGroup(foreground);
            Object* foregroundPanel = Stretched("Current Round Foreground", foreground);
            Picture(foregroundPanel);
            Rect(foregroundPanel).SetLocalScale({0, 0, 0});
            icon->currentSpeedRoundFgPanelTransform = &foregroundPanel->GetTransform();
            icon->timeLabel = Text("Time", Placed("Time Holder", &root, {220, 60}, {0, -100}));
            // Stretched over the whole tile, so a tap need not hit a particular panel.
            icon->mainBtn = ButtonOn(Stretched("Main Button", &root));
            icon->mainAccessibleLabel = AdaLabel("Label Ada", &root);
            icon->mainAccessibleButton = Ui("Button Ada", &root)->AddComponent<engine::access::AccessibleButton>();
            icon->audioClips = NamedClips<Controller::AudioController::LobbySounds>();
        });
}

} // namespace

SpeedRoundFeature* SpeedRoundFeatureBuilder::Build(Object* parent)
{
    Object* root = Placed("Speed Round Feature", parent, {1000, 320}, {0, -560});
    auto* feature = root->AddComponent<SpeedRoundFeature>();
    feature->frameCanvas = root->AddComponent<engine::ui::Canvas>();
    feature->frameRect = &Rect(root);
    // The same group that ShowSpeedRoundFeature and HideSpeedRoundFeature switch later.
    feature->frameCanvasGroup = HiddenGroup(root);

    Object* scrollView = Stretched("Speed Rounds Scroll", root);
    Object* viewport = Stretched("Viewport", scrollView);
    Object* content = Ui("Content", viewport);
    auto& contentRect = Rect(content);
    // With the pivot on the left edge, the content grows to the right as it widens. Its width
    // starts at 0 and is left to the size fitter; its height stays at the tile's 260.
    contentRect.SetPivot({0, 0.5f});
    contentRect.SetSizeDelta({0, kTileSize.y});
    RowLayout(*content);
    // RowLayout has to come first, because the layout group is fetched here and used without a
    // null check. Padding aside, five tiles of 240 with four gaps of 10 need 1240, more than the
    // 1000 of the frame, so the row scrolls.
    content->GetComponent<engine::ui::HorizontalLayoutGroup>()->SetSpacing(10);
    content->AddComponent<engine::ui::ContentSizeFitter>()->SetHorizontalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = scrollView->AddComponent<engine::ui::ScrollRect>();
    scroll->SetViewport(&Rect(viewport));
    scroll->SetContent(&contentRect);
    scroll->SetVertical(false);

    auto* container = scrollView->AddComponent<SpeedRoundsFeatureContainer>();
    container->speedRoundFeatureIconTemplate = TileTemplate();
    container->iconsScrollRect = scroll;
    container->contentRect = &contentRect;
    // Connects the strip to its container; until then the feature's round getters would return
    // their defaults.
    feature->speedRoundFeatureContainer = container;
    return feature;
}

} // namespace LobbyComponents
