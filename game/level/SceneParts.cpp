#include "game/level/SceneParts.h"

#include "game/level/BaseGameController.h"
#include "game/level/GridLetter.h"
#include "game/level/GridWord.h"
#include "game/level/GridWordRow.h"
#include "game/level/LetterConnectorController.h"
#include "game/level/LetterContainerController.h"
#include "game/level/UserLetter.h"
#include "game/level/UserLetterTouchArea.h"
#include "game/level/WordGridController.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/text/FontAsset.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Controller::SceneParts
{

using engine::Object;
using engine::Vector2;
using engine::ui::RectTransform;

Object* Ui(const std::string& name, Object* parent)
{
    return Object::Create<RectTransform>(name, parent);
}

Object* SceneRoot(const std::string& name)
{
    Object* root = Ui(name, nullptr);
    root->AddComponent<engine::ui::Canvas>();
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    root->AddComponent<engine::ui::CanvasGroup>();
    return root;
}

void WireScene(BaseGameController& game, VorbalinaScenes sceneType, bool showBannerAd)
{
    Object& root = game.GetObject();
    game.sceneType = sceneType;
    game.canvasGroup = root.GetComponent<engine::ui::CanvasGroup>();
    game.visualsCanvas = root.GetComponent<engine::ui::Canvas>();
    game.showBannerAd = showBannerAd;
}

RectTransform& Rect(Object* object)
{
    return object->TransformAs<RectTransform>();
}

Object* Placed(const std::string& name, Object* parent, Vector2 size, Vector2 position)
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

engine::ui::Button* ButtonOn(Object* object)
{
    object->AddComponent<engine::ui::Image>(); // the tap target
    return object->AddComponent<engine::ui::Button>();
}

engine::ui::Button* ButtonObject(const std::string& name, Object* parent, Vector2 size, Vector2 position)
{
    return ButtonOn(Placed(name, parent, size, position));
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

WordGridController* BuildGrid(Object* root, Object* adaParent)
{
    auto* grid = root->AddComponent<WordGridController>();
    grid->frame = &Rect(root);
    grid->layoutGroup = root->AddComponent<engine::ui::VerticalLayoutGroup>();
    grid->layoutGroup->SetChildControlHeight(false);
    grid->layoutGroup->SetChildForceExpandHeight(false);
    Object* ada = Stretched("Word Grid Ada", adaParent);
    grid->groupRoot = GroupRoot(ada);
    grid->wordGridSummeryLabelAda = AdaLabel("Word Grid Summary", ada);
    const auto cell = CellTemplate();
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

LetterContainerController* BuildWheel(Object* parent, Object* adaParent, bool withPointsDisplay)
{
    Object* root = Placed("Letter Container", parent, kWheelSize, kWheelPosition);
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
    Object* display = Placed("Word Display", parent, {700, 110}, {0, -170});
    wheel->wordDisplayRect = &Rect(display);
    wheel->wordDisplay = display->AddComponent<engine::text::Label>();
    wheel->wordDisplay->SetRaycastTarget(false);
    wheel->wordDisplayHeader = Text("Word Display Header", Placed("Word Display Header", parent, {700, 80}, {0, -100}));
    if (withPointsDisplay)
        wheel->pointsDisplay = Text("Word Points", Placed("Word Points", parent, {300, 80}, {0, -240}));
    wheel->wordDisplayGridParent = &Rect(Placed("Word Display Cells", parent, {700, 110}, {0, -170}));
    wheel->wordDisplayGridLetter = CellTemplate();
    wheel->errorDisplayFont = engine::text::FontAsset::CreateDefault("Error Display");
    Object* ada = Stretched("Letter Container Ada", adaParent);
    wheel->groupRoot = GroupRoot(ada);
    wheel->submitButtonAda = Ui("Submit", ada)->AddComponent<engine::access::AccessibleButton>();
    return wheel;
}

} // namespace Controller::SceneParts
