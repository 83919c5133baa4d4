#include "game/shell/Scenes.h"

#include "game/shell/AudioController.h"
#include "game/shell/ErrorController.h"
#include "game/shell/LoaderController.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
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
using engine::ui::RectTransform;

Object* UiObject(const std::string& name, Object* parent)
{
    return Object::Create<RectTransform>(name, parent);
}

// Full-screen rectangle under its parent.
Object* Stretched(const std::string& name, Object* parent)
{
    Object* object = UiObject(name, parent);
    auto& rect = object->TransformAs<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return object;
}

engine::text::Label* LabelObject(const std::string& name, Object* parent)
{
    return UiObject(name, parent)->AddComponent<engine::text::Label>();
}

engine::ui::Button* ButtonObject(const std::string& name, Object* parent)
{
    Object* object = UiObject(name, parent);
    object->AddComponent<engine::ui::Image>();
    return object->AddComponent<engine::ui::Button>();
}

void Register(engine::Runtime& runtime, std::string_view name, void (*builder)(engine::Scene&))
{
    runtime.RegisterScene(std::string(name), builder);
}

} // namespace

void Scenes::RegisterAll()
{
    auto& runtime = engine::Runtime::Current();
    Register(runtime, Start, &BuildStart);
    Register(runtime, Error, &BuildError);
    Register(runtime, Framework, &BuildFramework);
    Register(runtime, Lobby, &BuildLobby);
    Register(runtime, LoadLevel, &BuildLoadLevel);
    Register(runtime, DailyChallenge, &BuildDailyChallenge);
    Register(runtime, Coaching, &BuildCoaching);
}

void Scenes::StartApp()
{
    RegisterAll();
    AudioController::GetInstance();
    engine::Runtime::Current().LoadScene(Start, engine::Runtime::LoadMode::Single);
}

void Scenes::BuildStart(engine::Scene& /*scene*/)
{
    Object* root = UiObject("Loader Canvas", nullptr);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(1000); // over every other screen while it is up
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(1); // the app opens on the splash
    group->SetBlocksRaycasts(true);

    auto* mobileImage = Stretched("Splash Mobile", root)->AddComponent<engine::ui::Image>();
    auto* tabletImage = Stretched("Splash Tablet", root)->AddComponent<engine::ui::Image>();
    Object* iconMobile = UiObject("Load Icon Mobile", root);
    iconMobile->AddComponent<engine::ui::Image>();
    Object* iconTablet = UiObject("Load Icon Tablet", root);
    iconTablet->AddComponent<engine::ui::Image>();

    auto* loader = root->AddComponent<LoaderController>();
    loader->canvasGroup = group;
    loader->mobileImage = mobileImage;
    loader->tabletImage = tabletImage;
    loader->loadIconRectMobile = &iconMobile->TransformAs<RectTransform>();
    loader->loadIconRectTablet = &iconTablet->TransformAs<RectTransform>();
}

void Scenes::BuildError(engine::Scene& /*scene*/)
{
    Object* root = UiObject("Error Canvas", nullptr);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(2000); // over the loading screen
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();

    Object* mainGroup = Stretched("Main Group", root);
    auto* mainRoot = mainGroup->AddComponent<engine::access::AccessibleGroupRoot>();
    mainRoot->containerType = engine::access::AccessibleGroupRoot::ContainerType::Dialog;
    auto* header = LabelObject("Header", mainGroup);
    auto* message = LabelObject("Message", mainGroup);
    auto* messageAda = message->GetObject().AddComponent<engine::access::AccessibleLabel>();
    messageAda->SetTextProvider([label = engine::Handle<engine::text::Label>(message)] {
        return label ? label->Text() : std::string();
    });
    auto* button = ButtonObject("Button", mainGroup);
    auto* buttonLabel = LabelObject("Label", &button->GetObject());
    auto* showError = ButtonObject("Show Error Button", mainGroup);
    LabelObject("Label", &showError->GetObject())->SetText("DETAILS");

    Object* panel = Stretched("Error Detail Panel", root);
    auto* panelGroup = panel->AddComponent<engine::ui::CanvasGroup>();
    panelGroup->SetAlpha(0);
    panelGroup->SetBlocksRaycasts(false);
    auto* detailRoot = panel->AddComponent<engine::access::AccessibleGroupRoot>();
    detailRoot->containerType = engine::access::AccessibleGroupRoot::ContainerType::Dialog;
    auto* errorMessage = LabelObject("Error Message", panel);
    auto* errorMessageAda = errorMessage->GetObject().AddComponent<engine::access::AccessibleLabel>();
    errorMessageAda->SetTextProvider([label = engine::Handle<engine::text::Label>(errorMessage)] {
        return label ? label->Text() : std::string();
    });
    auto* hideError = ButtonObject("Hide Error Button", panel);
    LabelObject("Label", &hideError->GetObject())->SetText("BACK");

    auto* controller = root->AddComponent<ErrorController>();
    controller->sceneCanvas = canvas;
    controller->canvasGroup = group;
    controller->button = button;
    controller->header = header;
    controller->message = message;
    controller->buttonLabel = buttonLabel;
    controller->errorCanvasGroup = panelGroup;
    controller->errorMessage = errorMessage;
    controller->showErrorButton = showError;
    controller->hideErrorButton = hideError;
    controller->mainGroupRoot = mainRoot;
    controller->errorDetailGroupRoot = detailRoot;
    controller->mainErrorMessageLabelAda = messageAda;
    controller->errorDetailMessageLabelAda = errorMessageAda;
}

void Scenes::BuildFramework(engine::Scene& /*scene*/) {}

void Scenes::BuildLobby(engine::Scene& /*scene*/) {}

void Scenes::BuildLoadLevel(engine::Scene& /*scene*/) {}

void Scenes::BuildDailyChallenge(engine::Scene& /*scene*/) {}

void Scenes::BuildCoaching(engine::Scene& /*scene*/) {}

} // namespace Controller
