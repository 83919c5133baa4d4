#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <string>
#include <string_view>

namespace engine
{
class Object;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
}

namespace qor::Objects::Controllers::Registration
{

class FormController;

// The bottom of an account form: the legal line with three tappable phrases (privacy policy, terms
// of use, privacy choices) and, for guests, a section that leads to account creation (on the
// sign-in form) or to sign-in (on the registration forms).
class FooterContent final : public engine::Component
{
public:
    engine::Handle<engine::text::Label> privacyLabel;
    engine::Handle<engine::Object> createAccountSection;
    engine::Handle<engine::Object> loginSection;
    engine::Handle<engine::ui::Button> createAccountBtn;
    engine::Handle<engine::ui::Button> loginBtn;
    // Invisible buttons under one parent, laid over the phrases once the label has laid out (pivot
    // at their top-left corner, no stretching anchors).
    engine::Handle<engine::ui::Button> privacyPolicyBtn;
    engine::Handle<engine::ui::Button> termsOfUseBtn;
    engine::Handle<engine::ui::Button> doNotSellBtn;

    static constexpr const char* LegalLine = "By registering here, you agree to the <u>Privacy Policy</u> and "
                                             "<u>Terms Of Use.</u>\n<u>Your Privacy Choices<u>";

    void Init(FormController& form);
    // One frame later: the three buttons over their phrases, bound to their pages.
    engine::Task<void> PlaceButtons();
    // Sizes and places `button` over `substring` of the label's displayed text; a phrase the text
    // lacks leaves the button as it is.
    void PlaceButtonOverSubstring(std::string_view substring, engine::ui::Button& button);
    // The displayed-character indices of `search` in `source` with its rich-text tags removed;
    // false (and -1) when it is not there.
    static bool FindStartAndEndIndex(std::string_view source, std::string_view search, int& start, int& end);
};

} // namespace qor::Objects::Controllers::Registration
