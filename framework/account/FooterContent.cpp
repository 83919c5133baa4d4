/*
 * Fills the footer of an account form: links to the other form, and a legal line whose phrases act
 * as buttons. Init sets the text and starts PlaceButtons, which waits a frame and then lays each
 * button over its phrase. To do so it finds the phrase among the characters the label shows and
 * converts their corners into the buttons' parent space.
 */
#include "framework/account/FooterContent.h"

#include "framework/account/FormController.h"
#include "framework/consent/ConsentManagement.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace qor::Objects::Controllers::Registration
{

namespace
{

// The remote configuration's page link, read when the phrase is tapped.
std::string PageUrl(std::string Responses::GetAppServicesConfigResponse::AppServicesAppConfig::*field)
{
    // Gives an empty string while the configuration or its parameters have not arrived.
    const auto& config = Uninav::ConfigResponse;
    return config && config->app_params ? (*config->app_params).*field : std::string();
}

// Counts the characters (code points) of UTF-8 text: the label lays out one element per code point.
int CodePoints(std::string_view text)
{
    int count = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are not counted. The two bytes C3 A9
    // make one character: C3 counts, A9 does not.
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

} // namespace

void FooterContent::Init(FormController& form)
{
    engine::Handle<FormController> formHandle(&form);
    if (engine::ui::Button* button = createAccountBtn.Get())
    {
        // Cleared first, so a repeated Init does not make one tap act twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([formHandle] {
            if (formHandle)
                formHandle->CreateAccountBtnClick();
        });
    }
    if (engine::ui::Button* button = loginBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([formHandle] {
            if (formHandle)
                formHandle->SignInBtnClick();
        });
    }
    if (engine::text::Label* label = privacyLabel.Get())
        label->SetText(LegalLine);
    StartTask(PlaceButtons());

    // Only guests are offered a switch, and only to the other form: a login form shows the
    // create-account section, a registration form the login section. Without a user both stay
    // hidden.
    const bool guest = QorUserService::User && QorUserService::User->RegLevel == Qor::UserRegLevels::Guest;
    using Type = FormController::BasicFormType;
    if (engine::Object* section = createAccountSection.Get())
        section->SetActive(guest && form.basicFormType == Type::Login);
    if (engine::Object* section = loginSection.Get())
        section->SetActive(guest && form.basicFormType == Type::Registration);
}

engine::Task<void> FooterContent::PlaceButtons()
{
    // Gives the label a frame to lay out its new text, as the placement below reads character
    // positions.
    co_await engine::NextFrame{};
    using Config = Responses::GetAppServicesConfigResponse::AppServicesAppConfig;
    if (engine::ui::Button* button = privacyPolicyBtn.Get())
    {
        PlaceButtonOverSubstring("Privacy Policy", *button);
        button->onClick.AddListener([] { Qor::LaunchUrlClickEvent(PageUrl(&Config::privacyPolicy), false, false); });
    }
    if (engine::ui::Button* button = termsOfUseBtn.Get())
    {
        PlaceButtonOverSubstring("Terms Of Use", *button);
        button->onClick.AddListener([] { Qor::LaunchUrlClickEvent(PageUrl(&Config::termsOfService), false, false); });
    }
    if (engine::ui::Button* button = doNotSellBtn.Get())
    {
        PlaceButtonOverSubstring("Your Privacy Choices", *button);
        button->onClick.AddListener([] { ConsentManagement::OpenWebView(); });
    }
}

// Gives the first and last character of the phrase, both inclusive, counted in shown characters.
// If "See Terms" is shown, searching "Terms" gives 4 and 8. A phrase not found, or an empty one,
// sets both to -1.
bool FooterContent::FindStartAndEndIndex(std::string_view source, std::string_view search, int& start, int& end)
{
    // Every "<...>" goes, as the label shows none of them.
    std::string shown;
    shown.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
    {
        if (source[i] == '<')
        {
            const std::size_t close = source.find('>', i + 1);
            // A "<" that is never closed is kept as ordinary text.
            if (close != std::string_view::npos)
            {
                i = close;
                continue;
            }
        }
        shown.push_back(source[i]);
    }
    const std::size_t at = search.empty() ? std::string::npos : shown.find(search);
    if (at == std::string::npos)
    {
        start = end = -1;
        return false;
    }
    // The search works in bytes while the label counts characters, so the text before the match is
    // recounted.
    start = CodePoints(std::string_view(shown).substr(0, at));
    end = start + CodePoints(search) - 1;
    return true;
}

void FooterContent::PlaceButtonOverSubstring(std::string_view substring, engine::ui::Button& button)
{
    engine::text::Label* label = privacyLabel.Get();
    // The privacy button's parent serves as the reference for all the buttons, so the others must
    // share it. Without that button none is placed.
    engine::Object* parent = privacyPolicyBtn ? privacyPolicyBtn->GetObject().Parent() : nullptr;
    int start = -1;
    int end = -1;
    if (!label || !parent || !FindStartAndEndIndex(label->Text(), substring, start, end))
        return;
    const engine::text::TextInfo& info = label->GetTextInfo();
    // The layout may hold fewer characters than the text. Checking the end covers the start too,
    // as it never lies beyond the end.
    if (end >= static_cast<int>(info.characterInfo.size()) || end >= info.characterCount)
        return;
    const auto& first = info.characterInfo[static_cast<std::size_t>(start)];
    const auto& last = info.characterInfo[static_cast<std::size_t>(end)];
    // Goes from the label's space to the world and from there into the parent's space, since label
    // and buttons may be scaled or placed differently.
    const engine::Vector3 corner =
        parent->GetTransform().InverseTransformPoint(label->GetTransform().TransformPoint(first.topLeft));
    auto& rect = button.GetObject().TransformAs<engine::ui::RectTransform>();
    // The width runs from the left of the first character to the right of the last, so 12 to 92
    // gives 80. This fits a phrase on a single line; the height comes from the first character
    // alone.
    rect.SetSizeDelta({last.topRight.x - first.topLeft.x, first.topLeft.y - first.bottomLeft.y});
    rect.SetLocalPosition(corner);
}

} // namespace qor::Objects::Controllers::Registration
