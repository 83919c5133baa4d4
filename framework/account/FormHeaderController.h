#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class RawImage;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers::Registration
{

class FormController;

// The top of an account form: the form's banner and title, or the registration contest of the
// remote configuration (headline, subheadline and a downloaded image); on registration forms a link
// to sign in.
class FormHeaderController final : public engine::Component
{
public:
    engine::Handle<engine::text::Label> defaultBannerCopy;
    engine::Handle<engine::text::Label> defaultTitleCopy;
    engine::Handle<engine::ui::RectTransform> promoBanner;
    // Carries an aspect-ratio fitter on its object.
    engine::Handle<engine::ui::RawImage> promoBannerImage;
    engine::Handle<engine::text::Label> promoHeadlineCopy;
    engine::Handle<engine::text::Label> promoSubHeadlineCopy;
    engine::Handle<engine::text::Label> loginCopy;
    engine::Handle<engine::ui::Button> loginBtn;

    void Init(FormController& form);
    // The contest image into the banner, fitted by height when taller than the banner, else by
    // width when wider; nothing when no image arrives.
    engine::Task<void> LoadPromoBanner();

private:
    std::string _imageUrl;
};

} // namespace qor::Objects::Controllers::Registration
