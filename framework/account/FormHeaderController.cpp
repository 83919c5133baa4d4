/*
 * Fills the head of an account form with either the configured contest promotion or the form's own
 * default copy, and sets up the sign-in link on registration forms. Init makes that choice at
 * once, showing one set of elements and hiding the other. The picture comes later: Init stores its
 * address in _imageUrl and starts LoadPromoBanner, which downloads it and fits it to the banner.
 */
#include "framework/account/FormHeaderController.h"

#include "framework/account/ContinueButtonController.h"
#include "framework/account/FormController.h"
#include "framework/account/UserFlow.h"
#include "framework/core/Communication.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/time/DateTime.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace qor::Objects::Controllers::Registration
{

namespace
{

// An empty string counts as blank, since all_of holds for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which bytes of UTF-8 text can be
// where char is signed.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

template <class T> void Show(const engine::Handle<T>& handle, bool shown)
{
    if (T* component = handle.Get())
        component->GetObject().SetActive(shown);
}

void ShowText(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (engine::text::Label* copy = label.Get())
    {
        copy->GetObject().SetActive(true);
        copy->SetText(text);
    }
}

// The pointer leads into the shared configuration and is good only while that stays in place, so
// it should be used at once and not stored.
const Responses::GetAppServicesConfigResponse::RegistrationContest* Contest()
{
    const auto& config = Uninav::ConfigResponse;
    if (!config || !config->app_params || !config->app_params->registration_contest)
        return nullptr;
    return &*config->app_params->registration_contest;
}

} // namespace

void FormHeaderController::Init(FormController& form)
{
    const auto* contest = Contest();
    // Both lines of copy are required: a contest with a headline but a blank subheadline falls
    // back to the defaults.
    const bool promotion = form.usePromoBanner && contest && !IsBlank(contest->headline_copy) &&
                           !IsBlank(contest->subheadline_copy);
    if (!promotion)
    {
        Show(promoBanner, false);
        Show(promoHeadlineCopy, false);
        Show(promoSubHeadlineCopy, false);
        ShowText(defaultBannerCopy, form.headerDefaultBannerCopy);
        ShowText(defaultTitleCopy, form.headerDefaultTitleCopy);
    }
    else
    {
        // A contest without a picture still shows its two lines of copy, but the continue button
        // then keeps its label.
        if (IsBlank(contest->image_url))
            Show(promoBanner, false);
        else
        {
            Show(promoBanner, true);
            // Stored in a member because the task outlives this call and must not depend on the
            // contest pointer.
            _imageUrl = contest->image_url;
            StartTask(LoadPromoBanner());
            if (ContinueButtonController* button = form.continueBtn.Get())
                button->UpdateLabel("SUBMIT ENTRY!");
        }
        ShowText(promoHeadlineCopy, contest->headline_copy);
        ShowText(promoSubHeadlineCopy, contest->subheadline_copy);
        Show(defaultBannerCopy, false);
        Show(defaultTitleCopy, false);
    }

    if (form.basicFormType != FormController::BasicFormType::Registration)
    {
        Show(loginBtn, false);
        return;
    }
    if (engine::text::Label* copy = loginCopy.Get())
    {
        // Blank copy hides only this label; the button below is still bound.
        copy->GetObject().SetActive(!IsBlank(form.headerLogin));
        copy->SetText(form.headerLogin);
    }
    if (engine::ui::Button* button = loginBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        // Captures nothing and looks the flow up at the time of the tap.
        button->onClick.AddListener([] {
            if (UserFlow::Instance)
                UserFlow::Instance->LoadLogin();
        });
    }
}

engine::Task<void> FormHeaderController::LoadPromoBanner()
{
    // The outer pointer is a box shared by this coroutine and the callback. The callback puts the
    // texture into it, and it stays null when none is delivered.
    auto texture = std::make_shared<std::shared_ptr<engine::Texture>>();
    Utils::Communication::TextureCallback keep = [texture](std::shared_ptr<engine::Texture> t) { *texture = std::move(t); };
    // Today's date in the file name renews the disk copy each day.
    const std::string prefix = engine::Culture::Invariant().Format(engine::DateTime::Now(), "MM-dd-yyyy");
    engine::Task<void> download = Utils::Communication::DownloadTexture(_imageUrl, std::move(keep), prefix);
    co_await download;

    // The handles are resolved only after the wait, so an image or banner that went away during
    // the download ends the task here.
    engine::ui::RawImage* image = promoBannerImage.Get();
    engine::ui::RectTransform* banner = promoBanner.Get();
    if (!*texture || (*texture)->Empty() || !image || !banner)
        co_return;
    const engine::Texture& picture = **texture;
    image->SetTexture(engine::ui::ToUiTexture(picture));
    auto* fitter = image->GetObject().GetComponent<engine::ui::AspectRatioFitter>();
    auto& imageRect = image->GetObject().TransformAs<engine::ui::RectTransform>();
    // The casts come before the division: a 400 by 600 picture gives about 0.67, where whole
    // numbers would give 0.
    if (fitter)
        fitter->SetAspectRatio(static_cast<float>(picture.Width()) / static_cast<float>(picture.Height()));
    using Mode = engine::ui::AspectRatioFitter::AspectMode;
    // Height is tested first. In a 600 by 300 banner, an 800 by 400 picture takes height 300 and
    // the ratio 2 makes it 600 wide. An 800 by 200 picture goes to the second branch, with width
    // 600 and height 150. A picture that fits both ways keeps its mode and size.
    if (banner->Height() < static_cast<float>(picture.Height()))
    {
        if (fitter)
            fitter->SetAspectMode(Mode::HeightControlsWidth);
        imageRect.SetSizeDelta({0, banner->Height()});
    }
    else if (banner->Width() < static_cast<float>(picture.Width()))
    {
        if (fitter)
            fitter->SetAspectMode(Mode::WidthControlsHeight);
        imageRect.SetSizeDelta({banner->Width(), 0});
    }
    // Comes last, once ratio, mode and size are all set.
    if (fitter)
        fitter->UpdateRect();
}

} // namespace qor::Objects::Controllers::Registration
