/*
 * Runs the popup that explains tracking before permission is asked. LoadPopup starts the
 * LoadVariant coroutine and a time-out; the coroutine blanks the widgets, shows the frame with its
 * spinner, downloads the art one piece after another, fills the buttons and then reveals the
 * content. Two canvas groups split the work: the outer one carries the frame and the spinner, the
 * inner one the content, so the spinner can be seen while the content is still hidden. The task
 * handle doubles as the loading flag, which is why the coroutine empties it when it ends and the
 * time-out checks it first. Taps hide both groups, are tracked and end in one of the two
 * callbacks.
 */
#include "framework/consent/TransparencyPopup.h"

#include "framework/core/Communication.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects
{
namespace
{

using Comm = Utils::Communication;
using Config = Responses::GetAppServicesConfigResponse;

// The location a variant names; nothing for a text outside the five names.
std::optional<TransparencyPopup::ButtonLocations> LocationOf(const std::string& text)
{
    // The text "none" parses to a real value, so it is not treated as unknown; it stands for a
    // button that has no place.
    return engine::EnumParse<TransparencyPopup::ButtonLocations>(text);
}

// A colour text of the variant; white when it does not parse.
engine::Color ColorOf(const std::string& text)
{
    return engine::Color::FromHtml(text).value_or(engine::Color{1, 1, 1, 1});
}

// Accepts null, so callers can pass a handle's pointer without testing it first.
void SetShown(engine::ui::Button* button, bool shown)
{
    if (button)
        button->GetObject().SetActive(shown);
}

// Looks at the object's own active flag, not at the canvas alpha, so a button counts as shown
// while the content group is still faded out.
bool IsShown(const engine::Handle<engine::ui::Button>& button)
{
    return button && button->GetObject().ActiveSelf();
}

// A missing slot and a slot that was never filled both give null, so callers need a single test
// after a download.
std::shared_ptr<engine::Texture> Downloaded(std::shared_ptr<std::shared_ptr<engine::Texture>> slot)
{
    return slot ? *slot : nullptr;
}

} // namespace

// The object that Show and Hide move between parents. With the default layout it is the "Frame"
// child, while this component stays on the root; without a canvas it is the component's own
// object.
engine::Object& TransparencyPopup::Frame() const
{
    return canvas ? canvas->GetObject() : GetObject();
}

void TransparencyPopup::Start()
{
    // The home parent has to be noted before the first Show, which moves the frame elsewhere; the
    // end of Hide brings the frame back here.
    if (engine::Object* parent = Frame().Parent())
        _uninavTransform = &parent->GetTransform();
    _transparencyUIGroupRoot = GetComponentInChildren<engine::access::AccessibleGroupRoot>(true);
    // Puts both groups into the hidden state through the usual fades, whatever alpha the layout
    // gave them.
    Hide();
    HideContent();
}

void TransparencyPopup::Update()
{
    // A hidden popup does no spinner work.
    if (!canvas || canvas->Alpha() <= 0 || !loadingIcon)
        return;
    const double now = engine::Time::TimeSinceStart();
    // Turns in steps: 15 degrees at most every 0.05 seconds, so 24 steps make a full turn in 1.2
    // seconds or a little more. A slow frame still gives one step, because the time is restarted
    // from now and not advanced by the interval.
    if (now - _startTime < RotationInterval)
        return;
    engine::Vector3 angles = loadingIcon->LocalEulerAngles();
    angles.z -= RotationAngle;
    loadingIcon->SetLocalEulerAngles(angles);
    _startTime = now;
}

// --- fades -----------------------------------------------------------------------------------------

void TransparencyPopup::Show()
{
    // Without a menu parent the frame stays where it is and is still faded in.
    if (engine::Transform* menuParent = HamburgerMenu::ParentTransform.Get())
        Frame().SetParent(&menuParent->GetObject(), false);
    if (canvas)
    {
        // A hide still fading out would otherwise send the frame home after this.
        engine::Tweens::Kill(canvas.Get());
        // Input is blocked from the start of the fade, not from its end, so taps cannot reach the
        // screens below while the frame is still half transparent.
        canvas->SetBlocksRaycasts(true);
        engine::ui::UiTweens::Fade(*canvas, 1.0f, kFadeSeconds).SetEase(engine::Ease::OutCubic);
    }
    if (_transparencyUIGroupRoot)
        _transparencyUIGroupRoot->SetEnabled(true);
}

// Fades the frame out, then stops blocking input and returns the frame to its home parent. Those
// two steps wait for the end of the fade, so the frame keeps its place while it is still visible.
// The accessible group is switched off at once.
void TransparencyPopup::Hide()
{
    if (_transparencyUIGroupRoot)
        _transparencyUIGroupRoot->SetEnabled(false);
    if (!canvas)
        return;
    engine::Tweens::Kill(canvas.Get());
    // The popup may be destroyed during the fade; the handle lets the completion notice that,
    // where a captured this pointer would dangle.
    engine::Handle<TransparencyPopup> self(this);
    engine::ui::UiTweens::Fade(*canvas, 0.0f, kFadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(
            [self]
            {
                if (!self)
                    return;
                if (self->canvas)
                    self->canvas->SetBlocksRaycasts(false);
                if (engine::Transform* home = self->_uninavTransform.Get())
                    self->Frame().SetParent(&home->GetObject(), false);
            });
}

// Reveals the content over the frame that Show has already brought up. LoadVariant calls it last,
// when art, texts and buttons are in place.
void TransparencyPopup::ShowContent()
{
    if (contentCanvas)
    {
        engine::Tweens::Kill(contentCanvas.Get());
        contentCanvas->SetBlocksRaycasts(true);
        engine::ui::UiTweens::Fade(*contentCanvas, 1.0f, kFadeSeconds).SetEase(engine::Ease::OutCubic);
    }
    // The spinner shares this time stamp, so its next step comes a full interval after the content
    // starts to appear.
    _startTime = engine::Time::TimeSinceStart();
}

void TransparencyPopup::HideContent()
{
    if (!contentCanvas)
        return;
    engine::Tweens::Kill(contentCanvas.Get());
    // The completion needs nothing but the group, so it holds a handle to that and not to the
    // popup.
    engine::Handle<engine::ui::CanvasGroup> content = contentCanvas;
    engine::ui::UiTweens::Fade(*contentCanvas, 0.0f, kFadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(
            [content]
            {
                if (content)
                    content->SetBlocksRaycasts(false);
            });
}

// --- loading ---------------------------------------------------------------------------------------

void TransparencyPopup::LoadPopup(const std::string& variantName)
{
    // An earlier load is stopped first; otherwise two coroutines would fill the same labels and
    // buttons in turns.
    _popupCoroutine.Stop();
    _popupCoroutine = StartTask(LoadVariant(variantName));
    // The limit runs from this call and covers the whole load, with all awaited downloads
    // together, not each download on its own.
    Invoke("PopupTimeout", kTimeoutSeconds, [this] { PopupTimeout(); });
}

// True from LoadPopup until the coroutine empties the handle or the time-out stops it, including
// the endless wait for an unknown button place.
bool TransparencyPopup::IsLoading() const
{
    return _popupCoroutine.IsRunning();
}

void TransparencyPopup::PopupTimeout()
{
    // A load that ended in time has emptied the handle, so a late time-out leaves the visible
    // popup alone.
    if (!_popupCoroutine.IsRunning())
        return;
    _popupCoroutine.Stop();
    _popupCoroutine = {};
    Hide();
    HideContent();
}

// Gathers the three widgets of one location. The pointers come straight from handles and are meant
// for use at once; both callers fetch a new Place and do not keep it across a wait.
TransparencyPopup::Place TransparencyPopup::PlaceAt(ButtonLocations location) const
{
    switch (location)
    {
    case ButtonLocations::top:
        return {topBtn.Get(), topBtnImage.Get(), topBtnLabel.Get()};
    case ButtonLocations::left:
        return {leftBtn.Get(), leftBtnImage.Get(), leftBtnLabel.Get()};
    case ButtonLocations::right:
        return {rightBtn.Get(), rightBtnImage.Get(), rightBtnLabel.Get()};
    case ButtonLocations::bottom:
        return {bottomBtn.Get(), bottomBtnImage.Get(), bottomBtnLabel.Get()};
    case ButtonLocations::none:
        break;
    }
    return {};
}

// Puts downloaded art on the button of a location. A failed download arrives as a null texture and
// leaves the current sprite in place, and the button is still set up later by SetUpButton.
void TransparencyPopup::SetButtonArt(ButtonLocations location, const std::shared_ptr<engine::Texture>& texture)
{
    if (location == ButtonLocations::none)
        return;
    const Place place = PlaceAt(location);
    if (location == ButtonLocations::bottom)
    {
        // The bottom button keeps its own art.
        SetShown(place.button, true);
        return;
    }
    if (!place.image || !texture)
        return;
    auto sprite = engine::ui::Sprite::Create("PttButton", engine::ui::ToUiTexture(texture));
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = 100.0f;
    // The borders meet in the middle of the texture: art of 200 by 80 gets borders of 100, 40, 100
    // and 40, which leaves no middle part between them.
    const float halfWidth = static_cast<float>(texture->Width()) / 2.0f;
    const float halfHeight = static_cast<float>(texture->Height()) / 2.0f;
    sprite->border = {halfWidth, halfHeight, halfWidth, halfHeight};
    place.image->SetSprite(std::move(sprite));
}

// Shows the button of a location and gives it its text, colour and tap handler. For the location
// none there is no button and nothing happens.
void TransparencyPopup::SetUpButton(ButtonLocations location, void (TransparencyPopup::*handler)(),
                                    const std::string& copy, engine::Color color)
{
    const Place place = PlaceAt(location);
    if (!place.button)
        return;
    SetShown(place.button, true);
    if (place.label)
    {
        place.label->SetText(copy);
        place.label->SetColor(color);
    }
    // Adds to the listeners and does not replace them, so LoadVariant has to reset the buttons
    // before it comes here.
    place.button->onClick.AddListener([this, handler] { (this->*handler)(); });
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's string could dangle after the first wait.
engine::Task<void> TransparencyPopup::LoadVariant(std::string variantName)
{
    // Sharing ownership keeps this configuration alive across the waits, even if Uninav gets a new
    // response meanwhile.
    const std::shared_ptr<Config> config = Uninav::ConfigResponse;
    std::optional<Config::AppTransparency> transparency;
    if (config && config->app_params)
        transparency = config->app_params->appTransparency;
    // When this is true, transparency has a value; the download of the close art below relies on
    // that.
    const bool displayXBtn = transparency && transparency->displayXBtn;

    // Back to a blank popup.
    if (bgImage)
        bgImage->SetAlpha(1);
    if (moreInfoBgCanvas)
        moreInfoBgCanvas->SetAlpha(0);
    // All four places are reset, since the previous variant may have used other places than the
    // coming one.
    for (engine::ui::Button* button : {topBtn.Get(), leftBtn.Get(), rightBtn.Get(), bottomBtn.Get()})
    {
        SetShown(button, false);
        Rebind(button, nullptr);
    }
    SetShown(moreInfoBtn.Get(), false);
    if (displayXBtn)
    {
        SetShown(closeBtn.Get(), true);
        Rebind(closeBtn.Get(), [this] { CloseBtnEvent(); });
    }
    else
        SetShown(closeBtn.Get(), false);

    bool matched = false;
    // A copy that lives as long as the coroutine: the loop holds references into it across several
    // downloads. A missing configuration or list gives an empty vector and so ends in the
    // unmatched case below.
    const std::vector<Config::AppTransparencyPopup> variants =
        config && config->popupVariants ? *config->popupVariants : std::vector<Config::AppTransparencyPopup>{};
    for (const Config::AppTransparencyPopup& variant : variants)
    {
        if (variant.name != variantName)
            continue;
        matched = true;
        // The frame appears before the first download, so the spinner covers the waiting time.
        Show();
        if (!variant.headerCopy.empty() && headerLabel)
            headerLabel->SetText(variant.headerCopy);
        if (!variant.bannerCopy.empty() && bannerLabel)
            bannerLabel->SetText(variant.bannerCopy);

        if (displayXBtn)
        {
            // The callback stores the texture in this shared slot and the coroutine reads it after
            // the wait. The callback owns a share, so the slot stays valid even if the coroutine
            // is stopped first.
            auto xArt = std::make_shared<std::shared_ptr<engine::Texture>>();
            auto keepX = [xArt](std::shared_ptr<engine::Texture> texture) { *xArt = std::move(texture); };
            engine::Task<void> xDownload = Comm::DownloadTexture(transparency->xBtnImage, keepX, "");
            co_await xDownload;
            if (closeBtnImage && Downloaded(xArt))
                closeBtnImage->SetTexture(engine::ui::ToUiTexture(Downloaded(xArt)));
        }

        auto bgArt = std::make_shared<std::shared_ptr<engine::Texture>>();
        auto keepBg = [bgArt](std::shared_ptr<engine::Texture> texture) { *bgArt = std::move(texture); };
        engine::Task<void> bgDownload = Comm::DownloadTexture(variant.bgImage, keepBg, "");
        co_await bgDownload;
        // Noted even when the download failed, because the tracking events report the image by
        // this path and not by its texture.
        _currentVariantBgPath = variant.bgImage;
        if (bgImage && Downloaded(bgArt))
        {
            bgImage->SetTexture(engine::ui::ToUiTexture(Downloaded(bgArt)));
            // The background takes the size of its art: a texture of 800 by 1200 gives a size of
            // 800 by 1200, whatever the layout had set.
            bgImage->GetObject().TransformAs<engine::ui::RectTransform>().SetSizeDelta(
                {static_cast<float>(Downloaded(bgArt)->Width()), static_cast<float>(Downloaded(bgArt)->Height())});
        }
        const engine::Color cancelColor = ColorOf(variant.cancelBtnColor);
        const engine::Color confirmColor = ColorOf(variant.confirmBtnColor);

        // An empty text and an unknown one both give no location, so the check below looks at the
        // text again: "" simply means no such button, while "middle" is an error.
        const std::optional<ButtonLocations> cancelAt =
            variant.cancelBtnLocation.empty() ? std::nullopt : LocationOf(variant.cancelBtnLocation);
        const std::optional<ButtonLocations> confirmAt =
            variant.confirmBtnLocation.empty() ? std::nullopt : LocationOf(variant.confirmBtnLocation);
        if ((!variant.cancelBtnLocation.empty() && !cancelAt) || (!variant.confirmBtnLocation.empty() && !confirmAt))
        {
            // A place the popup does not have: the load never ends, and the time-out hides it.
            engine::Log::Warning("Permission-to-track variant " + variant.name + " names an unknown button place.");
            engine::WaitUntil never([] { return false; });
            co_await never;
        }

        if (!variant.cancelBtnImage.empty() && cancelAt)
        {
            auto art = std::make_shared<std::shared_ptr<engine::Texture>>();
            auto keep = [art](std::shared_ptr<engine::Texture> texture) { *art = std::move(texture); };
            engine::Task<void> download = Comm::DownloadTexture(variant.cancelBtnImage, keep, "");
            co_await download;
            _cancelButtonTexture = Downloaded(art);
            // Runs even without a texture, because the bottom place is shown regardless of its
            // art.
            SetButtonArt(*cancelAt, _cancelButtonTexture);
        }
        if (!variant.confirmBtnImage.empty() && confirmAt)
        {
            auto art = std::make_shared<std::shared_ptr<engine::Texture>>();
            auto keep = [art](std::shared_ptr<engine::Texture> texture) { *art = std::move(texture); };
            engine::Task<void> download = Comm::DownloadTexture(variant.confirmBtnImage, keep, "");
            co_await download;
            _confirmButtonTexture = Downloaded(art);
            SetButtonArt(*confirmAt, _confirmButtonTexture);
        }

        // Done after the awaited downloads, so a button gets its text and handler when its art is
        // already settled.
        if (cancelAt)
            SetUpButton(*cancelAt, &TransparencyPopup::CancelBtnEvent, variant.cancelBtnCopy, cancelColor);
        if (confirmAt)
            SetUpButton(*confirmAt, &TransparencyPopup::ConfirmBtnEvent, variant.confirmBtnCopy, confirmColor);

        if (variant.moreInfoBtn)
        {
            // This download is not awaited, so the extra art does not delay the popup. It may end
            // after the popup is gone, hence the handle.
            engine::Handle<engine::ui::RawImage> target = moreInfoBgImage;
            StartTask(Comm::DownloadTexture(
                variant.moreInfoBgImage,
                [target](std::shared_ptr<engine::Texture> texture)
                {
                    if (target)
                        target->SetTexture(engine::ui::ToUiTexture(texture));
                },
                ""));
            if (moreInfoLabel)
                moreInfoLabel->SetText("MORE INFO");
            Rebind(moreInfoBtn.Get(), [this] { MoreInfo(); });
            SetShown(moreInfoBtn.Get(), true);
        }
    }

    if (!matched)
    {
        // Emptied before the callback runs, so a callback that asks IsLoading sees the load as
        // ended. Show was never called on this path, so there is nothing to hide.
        _popupCoroutine = {};
        if (confirmBtnClick)
            confirmBtnClick();
        co_return;
    }

    // The button labels size their own text, so their sizes are read one frame after the texts
    // were set.
    co_await engine::NextFrame{};
    // Side by side, the two texts should have one size: with 42 on the left and 36 on the right,
    // both get a maximum of 36.
    if (IsShown(leftBtn) && IsShown(rightBtn) && leftBtnLabel && rightBtnLabel)
    {
        const float smaller = std::min(leftBtnLabel->CurrentFontSize(), rightBtnLabel->CurrentFontSize());
        leftBtnLabel->SetFontSizeMax(smaller);
        rightBtnLabel->SetFontSizeMax(smaller);
    }
    ShowContent();
    Qor::TrackIncrementalProperties({{"PTT Shown", 1}});
    Qor::Track("PTT_Shown", {{"Image Name", _currentVariantBgPath}});
    // Marks the load as ended, which also turns the pending time-out into a no-op.
    _popupCoroutine = {};
}

// --- more info and taps ----------------------------------------------------------------------------

void TransparencyPopup::MoreInfo()
{
    if (bgImage)
        bgImage->SetAlpha(0);
    if (moreInfoBgCanvas)
        moreInfoBgCanvas->SetAlpha(1);
    if (moreInfoLabel)
        moreInfoLabel->SetText("LESS INFO");
    Rebind(moreInfoBtn.Get(), [this] { LessInfo(); });
    SetShown(moreInfoBtn.Get(), true);
}

// The reverse of MoreInfo; it restores the state that LoadVariant set up for a variant with a
// more-info button.
void TransparencyPopup::LessInfo()
{
    if (bgImage)
        bgImage->SetAlpha(1);
    if (moreInfoBgCanvas)
        moreInfoBgCanvas->SetAlpha(0);
    if (moreInfoLabel)
        moreInfoLabel->SetText("MORE INFO");
    Rebind(moreInfoBtn.Get(), [this] { MoreInfo(); });
    SetShown(moreInfoBtn.Get(), true);
}

// Hide and HideContent merely start the fades, so the callback runs while the popup is still
// fading out. Agreeing does not raise the offer count.
void TransparencyPopup::ConfirmBtnEvent()
{
    Hide();
    HideContent();
    Qor::Track("PTT_Tap", {{"Option", "Confirm"}, {"Image Name", _currentVariantBgPath}});
    if (confirmBtnClick)
        confirmBtnClick();
}

// The common path of the cancel button and the close cross, which differ in the tracked option
// alone. The count is stored before the callback, so the callback already sees the new value.
void TransparencyPopup::Dismiss(const char* option)
{
    Hide();
    HideContent();
    Qor::Track("PTT_Tap", {{"Option", option}, {"Image Name", _currentVariantBgPath}});
    Qor::TrackIncrementalProperties({{"PTT Dismissed", 1}});
    IncrementOfferCount();
    if (cancelBtnClick)
        cancelBtnClick();
}

void TransparencyPopup::CancelBtnEvent()
{
    Dismiss("Dismiss");
}

void TransparencyPopup::CloseBtnEvent()
{
    Dismiss("Close");
}

void TransparencyPopup::IncrementOfferCount()
{
    Utils::QorDataManager::GetAppIdData().idfaOfferCount += 1;
    Utils::QorDataManager::SaveAppIdData();
}

// --- layout ----------------------------------------------------------------------------------------

engine::Template<TransparencyPopup> TransparencyPopup::DefaultTemplate()
{
    using engine::Object;
    using engine::ui::RectTransform;
    return engine::Template<TransparencyPopup>::WithTransform<RectTransform>(
        "TransparencyPopup",
        [](Object& root)
        {
            // Creates a named child with a size and a position relative to its parent, and returns
            // it so that components can be added.
            auto child = [](const char* name, Object& parent, engine::Vector2 size, engine::Vector2 at)
            {
                Object* object = Object::Create<RectTransform>(name, &parent);
                auto& rect = object->TransformAs<RectTransform>();
                rect.SetSizeDelta(size);
                rect.SetAnchoredPosition(at);
                return object;
            };
            auto* popup = root.AddComponent<TransparencyPopup>();
            Object* frame = child("Frame", root, {1080, 1920}, {0, 0});
            popup->canvas = frame->AddComponent<engine::ui::CanvasGroup>();
            // Starts transparent and lets input through, so the popup is out of the way even
            // before Start runs.
            popup->canvas->SetAlpha(0);
            popup->canvas->SetBlocksRaycasts(false);
            // Start finds this group by searching the children, so it needs no handle here.
            frame->AddComponent<engine::access::AccessibleGroupRoot>();
            // Belongs to the frame and not to the content, so it can be seen while the content
            // group is transparent.
            popup->loadingIcon = &child("LoadingIcon", *frame, {120, 120}, {0, 0})->TransformAs<RectTransform>();
            popup->loadingIcon->GetObject().AddComponent<engine::ui::Image>()->SetRaycastTarget(false);

            Object* content = child("Content", *frame, {1080, 1920}, {0, 0});
            popup->contentCanvas = content->AddComponent<engine::ui::CanvasGroup>();
            popup->contentCanvas->SetAlpha(0);
            popup->contentCanvas->SetBlocksRaycasts(false);
            popup->bgImage = child("Background", *content, {900, 1400}, {0, 0})->AddComponent<engine::ui::RawImage>();
            Object* moreInfoBg = child("MoreInfoBackground", *content, {900, 1400}, {0, 0});
            popup->moreInfoBgCanvas = moreInfoBg->AddComponent<engine::ui::CanvasGroup>();
            popup->moreInfoBgImage = moreInfoBg->AddComponent<engine::ui::RawImage>();
            popup->headerLabel = child("Header", *content, {800, 160}, {0, 560})->AddComponent<engine::text::Label>();
            popup->bannerLabel = child("Banner", *content, {800, 240}, {0, 360})->AddComponent<engine::text::Label>();

            // Builds one button place and fills its three handles; the image is made first because
            // the button uses it as its target graphic.
            auto button = [&](const char* name, engine::Vector2 size, engine::Vector2 at,
                              engine::Handle<engine::ui::Button>& target, engine::Handle<engine::ui::Image>& image,
                              engine::Handle<engine::text::Label>& label)
            {
                Object* object = child(name, *content, size, at);
                image = object->AddComponent<engine::ui::Image>();
                target = object->AddComponent<engine::ui::Button>();
                target->SetTargetGraphic(image.Get());
                Object* text = child("Label", *object, size, {0, 0});
                label = text->AddComponent<engine::text::Label>();
                // The text fits itself between 10 and 60; LoadVariant may lower the upper limit to
                // match the left and right buttons.
                label->SetEnableAutoSizing(true);
                label->SetFontSizeMin(10);
                label->SetFontSizeMax(60);
            };
            button("TopButton", {700, 120}, {0, -300}, popup->topBtn, popup->topBtnImage, popup->topBtnLabel);
            // The centres lie 360 apart and each button is 340 wide, which leaves a gap of 20 and
            // a total width of 700, the same as the top and bottom buttons.
            button("LeftButton", {340, 120}, {-180, -460}, popup->leftBtn, popup->leftBtnImage, popup->leftBtnLabel);
            button("RightButton", {340, 120}, {180, -460}, popup->rightBtn, popup->rightBtnImage, popup->rightBtnLabel);
            button("BottomButton", {700, 120}, {0, -620}, popup->bottomBtn, popup->bottomBtnImage,
                   popup->bottomBtnLabel);

            Object* close = child("CloseButton", *content, {100, 100}, {400, 650});
            // A raw image, since the downloaded close art is set as a texture and not as a sprite.
            popup->closeBtnImage = close->AddComponent<engine::ui::RawImage>();
            popup->closeBtn = close->AddComponent<engine::ui::Button>();
            Object* moreInfo = child("MoreInfoButton", *content, {300, 80}, {0, -760});
            moreInfo->AddComponent<engine::ui::Image>();
            popup->moreInfoBtn = moreInfo->AddComponent<engine::ui::Button>();
            popup->moreInfoLabel = child("Label", *moreInfo, {300, 80}, {0, 0})->AddComponent<engine::text::Label>();
        });
}

} // namespace qor::Objects
