#include "framework/ads/SkipAdPopup.h"

#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qor::Objects::Controllers::AdManager
{

VOR_REGISTER_STATICS("qor::Objects::Controllers::AdManager::SkipAdPopup", engine::StaticState::Layer::Framework,
                     &SkipAdPopup::ResetStatics)

void SkipAdPopup::ResetStatics()
{
    Latest = nullptr;
}

void SkipAdPopup::Init(const std::string& adType, const std::string& adCount, std::function<void()> callBack)
{
    if (adTypeLabel)
        adTypeLabel->SetText(adType);
    if (adCountLabel)
        adCountLabel->SetText(adCount);
    _callBack = std::move(callBack);
    Latest = this;
    if (closeButton)
    {
        closeButton->onClick.RemoveAllListeners();
        closeButton->onClick.AddListener([this] { DestroyPopup(); });
    }
}

void SkipAdPopup::DestroyPopup()
{
    // The callback completes an ad: a second tap during the shrink must not complete it again.
    if (_closing)
        return;
    _closing = true;
    engine::Transform& target = frame ? *frame : GetTransform();
    engine::Tweens::Scale(target, 0.0f, kCloseSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            // Taken first: the callback may well open the next notice.
            auto callBack = std::move(_callBack);
            _callBack = nullptr;
            if (callBack)
                callBack();
            engine::Destroy(&GetObject());
        });
}

engine::Template<SkipAdPopup> SkipAdPopup::DefaultTemplate()
{
    return engine::Template<SkipAdPopup>::WithTransform<engine::ui::RectTransform>("SkipAdPopup", [](engine::Object& root) {
        root.TransformAs<engine::ui::RectTransform>().SetSizeDelta({600, 400});
        auto* popup = root.AddComponent<SkipAdPopup>();
        engine::Object* panel = engine::Object::Create<engine::ui::RectTransform>("Frame", &root);
        panel->TransformAs<engine::ui::RectTransform>().SetSizeDelta({600, 400});
        panel->AddComponent<engine::ui::Image>();
        popup->frame = &panel->GetTransform();
        auto label = [panel](const char* name, float y) {
            engine::Object* object = engine::Object::Create<engine::ui::RectTransform>(name, panel);
            auto& rect = object->TransformAs<engine::ui::RectTransform>();
            rect.SetSizeDelta({560, 80});
            rect.SetAnchoredPosition({0, y});
            return object->AddComponent<engine::text::Label>();
        };
        popup->adTypeLabel = label("AdType", 100);
        popup->adCountLabel = label("AdCount", 0);
        engine::Object* close = engine::Object::Create<engine::ui::RectTransform>("CloseButton", panel);
        auto& rect = close->TransformAs<engine::ui::RectTransform>();
        rect.SetSizeDelta({240, 90});
        rect.SetAnchoredPosition({0, -130});
        close->AddComponent<engine::ui::Image>();
        popup->closeButton = close->AddComponent<engine::ui::Button>();
    });
}

} // namespace qor::Objects::Controllers::AdManager
