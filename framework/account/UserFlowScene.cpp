/*
 * Builds the object trees of the account flow in code and wires their components together: one
 * overlay template and one template for each account form. UserFlowTemplate assembles the overlay
 * and fills the flow's form fields with templates from FormTemplate. Inside a form template, the
 * same RegForms value picks the look, the controller component and the fields, and the header,
 * continue button and footer are common to all forms. Small helpers create single objects and
 * return the component that callers store in a controller's members. Creation order matters
 * throughout: it gives the sibling order, and a form's controller must be on the root before its
 * fields are added.
 */
#include "framework/account/UserFlowScene.h"

#include "framework/account/AddPasswordController.h"
#include "framework/account/BirthdayDropdownController.h"
#include "framework/account/ConfirmEmailController.h"
#include "framework/account/ContinueButtonController.h"
#include "framework/account/CreatePasswordController.h"
#include "framework/account/DropdownController.h"
#include "framework/account/FooterContent.h"
#include "framework/account/FormController.h"
#include "framework/account/FormHeaderController.h"
#include "framework/account/FullRegController.h"
#include "framework/account/InputFieldController.h"
#include "framework/account/InvalidEmailPopup.h"
#include "framework/account/InvalidUserPopup.h"
#include "framework/account/LoadingScreenController.h"
#include "framework/account/LoginController.h"
#include "framework/account/MiniPlusToFullController.h"
#include "framework/account/MiniRegController.h"
#include "framework/account/MiniRegPlusController.h"
#include "framework/account/MiniToFullController.h"
#include "framework/account/MiniToMiniPlusController.h"
#include "framework/account/PopupErrorController.h"
#include "framework/account/ResetPasswordController.h"
#include "framework/account/ResetSentController.h"
#include "framework/account/SendConfirmEmailPrompt.h"
#include "framework/account/SubscriptionToggle.h"
#include "framework/ui/AudioHolder.h"
#include "framework/ui/InteractableText.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <initializer_list>
#include <string>

namespace qor
{

namespace
{

using engine::Object;
using engine::ui::RectTransform;
using namespace Objects::Controllers::Registration;
using Objects::Controllers::AudioHolder;
using Code = UserFlow::FieldCodeTypes;
using Forms = UserFlow::RegForms;
using InputRule = InputFieldController::ValidationType;

// Width shared by the forms and their rows. The frame is 1100 wide, so a centred form leaves (1100
// - 1000) / 2 = 50 units free on each side.
constexpr float FormWidth = 1000.0f;
// Height of a field's root object and of its border. The form's layout leaves child heights alone,
// so this is the height a field takes up in the column.
constexpr float FieldHeight = 160.0f;

// Both anchors sit at the parent's centre, so the size delta is the full size of the object and
// does not follow the parent when that is resized.
Object* UiObject(std::string name, Object* parent, engine::Vector2 size = {0, 0})
{
    Object* object = Object::Create<RectTransform>(std::move(name), parent);
    auto& rect = object->TransformAs<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    return object;
}

// The counterpart of UiObject: anchors in opposite corners with zero offsets, so the object fills
// its parent at whatever size the parent takes.
Object* Stretched(std::string name, Object* parent)
{
    Object* object = Object::Create<RectTransform>(std::move(name), parent);
    auto& rect = object->TransformAs<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
    return object;
}

// Returns the component rather than the object, so it can go straight into a controller's member;
// callers that need more components beside the label go through GetObject(). Labels without a text
// start empty.
engine::text::Label* LabelObject(std::string name, Object* parent, const std::string& text = {},
                                 engine::Vector2 size = {FormWidth, 60})
{
    auto* label = UiObject(std::move(name), parent, size)->AddComponent<engine::text::Label>();
    label->SetText(text);
    return label;
}

// Sets the alpha only. Whether the group stops taps is a separate setting, which the caller
// changes itself where a hidden group must let them through.
engine::ui::CanvasGroup* Group(Object* object, float alpha)
{
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// The label takes the button's own size, so the text area covers the whole button. The visible
// text and the reader's text come from the same argument here, but are stored separately from then
// on.
engine::ui::Button* ButtonObject(std::string name, Object* parent, const std::string& text = {},
                                 engine::Vector2 size = {600, 140})
{
    Object* object = UiObject(std::move(name), parent, size);
    object->AddComponent<engine::ui::Image>();
    auto* button = object->AddComponent<engine::ui::Button>();
    // An empty text gives a bare image button without a "Label" child. ContinueButton and the
    // error popup look that child up by name and use it at once, so they have to pass a text, and
    // the child's name must stay as it is.
    if (!text.empty())
    {
        LabelObject("Label", object, text, size);
        object->AddComponent<engine::access::AccessibleButton>()->SetText(text);
    }
    return button;
}

std::shared_ptr<engine::audio::AudioClip> Clip(const char* name)
{
    return engine::audio::AudioClip::Create(name, 0.25f);
}

// Both field kinds call this, so each field object carries a holder of its own instead of sharing
// one for the form.
AudioHolder* FieldSounds(Object* object)
{
    auto* holder = object->AddComponent<AudioHolder>();
    holder->audioClips = {Clip("TextType"), Clip("TextBoxSelect")};
    return holder;
}

// Caption, border, error icon and error text, the parts every field shows.
template <class TField> void FieldParts(TField& field, Object* object, const std::string& caption)
{
    // Works for any controller that has members of these names, which is how input fields and
    // dropdowns share it. Caption, error icon and error text sit in groups that begin at alpha 0,
    // so a new field shows none of them.
    field.headerCanvas = Group(UiObject("Header", object, {FormWidth, 40}), 0);
    field.headerLabel = LabelObject("Caption", &field.headerCanvas->GetObject(), caption);
    field.border = UiObject("Border", object, {FormWidth, FieldHeight})->AddComponent<engine::ui::Image>();
    Object* icon = UiObject("Error Icon", object, {40, 40});
    icon->AddComponent<engine::ui::Image>();
    field.error = Group(icon, 0);
    Object* footer = UiObject("Error", object, {FormWidth, 50});
    field.footerCanvas = Group(footer, 0);
    field.footerLabel = LabelObject("Error Text", footer);
    // The label's type depends on TField, so the word "template" is required before AddComponent;
    // without it the compiler would read the "<" as a comparison.
    field.footerLabel->GetObject().template AddComponent<engine::access::AccessibleLabel>();
    // The address suggestion comes as a link in the error text.
    field.footerLabel->GetObject().template AddComponent<Utils::InteractableText>()->copy = field.footerLabel;
}

// One rule argument drives both the controller's validation and the keyboard content type. The
// object is named after the caption, for example "Email Field". The forms below ignore the
// returned pointer: a field belongs to its form only by being a child object that carries its
// field code.
InputFieldController* Input(Object* form, Code code, InputRule rule, const std::string& caption)
{
    Object* object = UiObject(caption + " Field", form, {FormWidth, FieldHeight});
    auto* field = object->AddComponent<InputFieldController>();
    field->fieldCode = code;
    field->validationType = rule;
    FieldParts(*field, object, caption);
    Object* inputObject = UiObject("Input", object, {FormWidth, 100});
    auto* input = inputObject->AddComponent<engine::ui::InputField>();
    input->SetTextComponent(LabelObject("Text", inputObject));
    // Only the password and e-mail rules change the content type; names, address, city and zip
    // code keep the input's default.
    if (rule == InputRule::Password)
        input->SetContentType(engine::ui::InputField::ContentType::Password);
    else if (rule == InputRule::Email || rule == InputRule::ConfirmEmail)
        input->SetContentType(engine::ui::InputField::ContentType::EmailAddress);
    // The reader element goes on the inner input object and not on the field's root. It gets the
    // caption as its own text, since the visible caption starts out transparent.
    inputObject->AddComponent<engine::access::AccessibleElement>()->SetText(caption);
    field->inputField = input;
    field->audioHolder = FieldSounds(object);
    return field;
}

// Built like Input, but without a validation rule. The list gets no options here, and its reader
// element gets no text.
DropdownController* Dropdown(Object* form, Code code, const std::string& caption)
{
    Object* object = UiObject(caption + " Dropdown", form, {FormWidth, FieldHeight});
    auto* field = object->AddComponent<DropdownController>();
    field->fieldCode = code;
    FieldParts(*field, object, caption);
    Object* listObject = UiObject("List", object, {FormWidth, 100});
    auto* list = listObject->AddComponent<engine::ui::Dropdown>();
    list->SetCaptionText(LabelObject("Caption Text", listObject));
    listObject->AddComponent<engine::access::AccessibleElement>();
    field->dropdown = list;
    field->audioHolder = FieldSounds(object);
    return field;
}

// A group over three dropdowns with one shared caption and error line. It repeats part of
// FieldParts by hand because it has no border, no reader label and no link in its error text. Each
// dropdown still gets its own parts through Dropdown.
void Birthday(Object* form)
{
    Object* object = UiObject("Birthday", form, {FormWidth, FieldHeight});
    auto* group = object->AddComponent<BirthdayDropdownController>();
    group->headerCanvas = Group(UiObject("Header", object, {FormWidth, 40}), 0);
    group->headerLabel = LabelObject("Caption", &group->headerCanvas->GetObject(), "Date of Birth");
    Object* icon = UiObject("Error Icon", object, {40, 40});
    icon->AddComponent<engine::ui::Image>();
    group->error = Group(icon, 0);
    Object* footer = UiObject("Error", object, {FormWidth, 50});
    group->footerCanvas = Group(footer, 0);
    group->footerLabel = LabelObject("Error Text", footer);
    // The dropdowns are children of the group and not of the form. They are created in the order
    // month, day, year, so their codes run 102, 101, 103; none of them carries DateOfBirth.
    Dropdown(object, Code::Month, "Month");
    Dropdown(object, Code::Day, "Day");
    Dropdown(object, Code::Year, "Year");
}

// Adds the rows in the order in which the form's vertical layout stacks them: nine with names,
// seven without. The title is asked in both cases. Only MiniPlusToFull leaves the names out; the
// MiniRegPlus and MiniToMiniPlus forms already have those fields.
void AddressFields(Object* form, bool withNames)
{
    Dropdown(form, Code::Title, "Title");
    if (withNames)
    {
        Input(form, Code::FirstName, InputRule::TwoCharSize, "First Name");
        Input(form, Code::LastName, InputRule::TwoCharSize, "Last Name");
    }
    Input(form, Code::AddressLine1, InputRule::FiveCharSize, "Address");
    // The second address line is the one input here with the None rule; every other input names a
    // check.
    Input(form, Code::AddressLine2, InputRule::None, "Address Line 2");
    Input(form, Code::City, InputRule::TwoCharSize, "City");
    Dropdown(form, Code::State, "State");
    Input(form, Code::ZipCode, InputRule::FiveCharSize, "Zip Code");
    Birthday(form);
}

// The root itself carries the controller, the toggle and the reader element; only the text is a
// child object.
engine::Template<SubscriptionToggle> SubscriptionToggleTemplate()
{
    return engine::Template<SubscriptionToggle>::WithTransform<RectTransform>("Subscription Toggle", [](Object& root) {
        root.TransformAs<RectTransform>().SetSizeDelta({FormWidth, 100});
        auto* toggle = root.AddComponent<SubscriptionToggle>();
        toggle->toggle = root.AddComponent<engine::ui::Toggle>();
        toggle->copy = LabelObject("Copy", &root);
        root.AddComponent<engine::access::AccessibleElement>();
    });
}

// The frame that scales, the screen that fades, and the x button, shared by both popups.
template <class TPopup> TPopup* PopupParts(Object& root)
{
    // Returns with popupFrame already set, because the callers fetch the frame from it to add
    // their own labels and buttons. Content placed on the root instead would not scale with the
    // frame.
    auto& rect = root.TransformAs<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    auto* popup = root.AddComponent<TPopup>();
    popup->mainCanvasGroup = Group(&root, 0);
    // Alpha 0 only hides the popup. It covers its whole parent, so it must also stop blocking
    // raycasts, or it would swallow taps meant for what lies beneath it.
    popup->mainCanvasGroup->SetBlocksRaycasts(false);
    root.AddComponent<engine::access::AccessibleGroupRoot>()->containerType =
        engine::access::AccessibleGroupRoot::ContainerType::Dialog;
    Object* frame = UiObject("Frame", &root, {1000, 900});
    popup->popupFrame = &frame->GetTransform();
    popup->xBtn = ButtonObject("X Button", frame, "Close", {120, 120});
    return popup;
}

// The redirect text is left empty here, while the button has a fixed caption.
engine::Template<InvalidUserPopup> InvalidUserTemplate()
{
    return engine::Template<InvalidUserPopup>::WithTransform<RectTransform>("Invalid User Popup", [](Object& root) {
        auto* popup = PopupParts<InvalidUserPopup>(root);
        Object* frame = &popup->popupFrame->GetObject();
        popup->redirectCopy = LabelObject("Redirect Copy", frame);
        popup->continueBtn = ButtonObject("Continue Button", frame, "CONTINUE");
    });
}

// The fixed sentence and the address are separate labels, so only the address has to be filled in.
// The popup has two buttons to close it: the shared x button and its own.
engine::Template<InvalidEmailPopup> InvalidEmailTemplate()
{
    return engine::Template<InvalidEmailPopup>::WithTransform<RectTransform>("Invalid Email Popup", [](Object& root) {
        auto* popup = PopupParts<InvalidEmailPopup>(root);
        Object* frame = &popup->popupFrame->GetObject();
        LabelObject("Message", frame, "This email address cannot be used:");
        popup->emailLabel = LabelObject("Email", frame);
        popup->closeBtn = ButtonObject("Close Button", frame, "CLOSE");
    });
}

// Builds two complete buttons at the same spot, one for the on state and one for the off state,
// and hands the controller both buttons, their objects and their labels. Both start with the same
// caption, so a change of text has to reach both labels.
ContinueButtonController* ContinueButton(Object* form)
{
    Object* object = UiObject("Continue Button", form, {FormWidth, 160});
    auto* button = object->AddComponent<ContinueButtonController>();
    engine::ui::Button* on = ButtonObject("On", object, "CONTINUE");
    engine::ui::Button* off = ButtonObject("Off", object, "CONTINUE");
    button->continueBtnOn = on;
    button->continueBtnOff = off;
    button->continueBtnOnRect = &on->GetObject();
    button->continueBtnOffRect = &off->GetObject();
    // The lookup relies on ButtonObject having made a "Label" child, which it does only for a
    // button with a text.
    button->contineBtnOnLabel = on->GetObject().FindChild("Label")->GetComponent<engine::text::Label>();
    button->contineBtnOffLabel = off->GetObject().FindChild("Label")->GetComponent<engine::text::Label>();
    return button;
}

// What differs in appearance from form to form. The banner flag defaults to false, so rows of the
// table that leave it out have no promo banner.
struct FormLook
{
    const char* title;
    FormController::BasicFormType type;
    bool promoBanner = false;
};

// The three registration forms and the three upgrade forms are the ones with a promo banner.
// Validate has the same type as Login and differs only in its title. A form without a case of its
// own would get an empty title and the type Other.
FormLook LookOf(Forms form)
{
    using T = FormController::BasicFormType;
    switch (form)
    {
    case Forms::Login: return {"SIGN IN", T::Login};
    case Forms::Validate: return {"PLEASE SIGN IN TO CONTINUE", T::Login};
    case Forms::MiniReg:
    case Forms::MiniRegPlus:
    case Forms::FullReg: return {"CREATE AN ACCOUNT", T::Registration, true};
    case Forms::MiniToMiniPlus:
    case Forms::MiniToFull:
    case Forms::MiniPlusToFull: return {"COMPLETE YOUR PROFILE", T::Upgrade, true};
    case Forms::ResetPassword: return {"RESET PASSWORD", T::Other};
    case Forms::ResetSent:
    case Forms::CreateSent: return {"CHECK YOUR EMAIL", T::Other};
    case Forms::CreatePassword: return {"CREATE PASSWORD", T::Other};
    case Forms::ConfirmEmail:
    case Forms::SendEmail: return {"CONFIRM YOUR EMAIL", T::Other};
    case Forms::AddPassword: return {"ADD A PASSWORD", T::Other};
    }
    return {"", T::Other};
}

// The form's component, by form.
FormController* AddFormComponent(Forms form, Object& root)
{
    // Login and Validate share one class, and so do ResetSent and CreateSent. FormFields later
    // looks up several of these classes on the root by their exact type, so a class changed here
    // has to be changed there as well.
    switch (form)
    {
    case Forms::Login:
    case Forms::Validate: return root.AddComponent<LoginController>();
    case Forms::MiniReg: return root.AddComponent<MiniRegController>();
    case Forms::MiniRegPlus: return root.AddComponent<MiniRegPlusController>();
    case Forms::FullReg: return root.AddComponent<FullRegController>();
    case Forms::MiniToMiniPlus: return root.AddComponent<MiniToMiniPlusController>();
    case Forms::MiniToFull: return root.AddComponent<MiniToFullController>();
    case Forms::MiniPlusToFull: return root.AddComponent<MiniPlusToFullController>();
    case Forms::ResetPassword: return root.AddComponent<ResetPasswordController>();
    case Forms::ResetSent:
    case Forms::CreateSent: return root.AddComponent<ResetSentController>();
    case Forms::CreatePassword: return root.AddComponent<CreatePasswordController>();
    case Forms::ConfirmEmail: return root.AddComponent<ConfirmEmailController>();
    case Forms::SendEmail: return root.AddComponent<SendConfirmEmailPrompt>();
    case Forms::AddPassword: return root.AddComponent<AddPasswordController>();
    }
    // Reached only by a value without a case above; the form then gets the plain base controller.
    return root.AddComponent<FormController>();
}

// Labels are created empty, apart from the login button's. Nothing is returned, so FormTemplate
// gives the form controller no handle to the header.
void Header(Object* root)
{
    Object* object = UiObject("Header", root, {FormWidth, 420});
    auto* header = object->AddComponent<FormHeaderController>();
    header->defaultBannerCopy = LabelObject("Banner Copy", object);
    header->defaultTitleCopy = LabelObject("Title Copy", object);
    Object* banner = UiObject("Promo Banner", object, {FormWidth, 240});
    header->promoBanner = &banner->TransformAs<RectTransform>();
    Object* image = UiObject("Promo Banner Image", banner, {FormWidth, 240});
    header->promoBannerImage = image->AddComponent<engine::ui::RawImage>();
    image->AddComponent<engine::ui::AspectRatioFitter>();
    header->promoHeadlineCopy = LabelObject("Promo Headline", object);
    header->promoSubHeadlineCopy = LabelObject("Promo Subheadline", object);
    header->loginCopy = LabelObject("Login Copy", object);
    header->loginBtn = ButtonObject("Login Button", object, "Sign In", {300, 80});
}

// An invisible button laid over a phrase of the legal line: pivot at its top-left corner.
engine::ui::Button* PhraseButton(std::string name, Object* parent)
{
    // Starts with no size. With the pivot in the top-left corner, a position can be set to the
    // corner of the phrase and any size then extends right and down from there.
    Object* object = UiObject(std::move(name), parent, {0, 0});
    auto& rect = object->TransformAs<RectTransform>();
    rect.SetPivot({0, 1});
    // The image is made transparent rather than left out, so that the button still has a graphic
    // that can be hit.
    object->AddComponent<engine::ui::Image>()->SetAlpha(0);
    return object->AddComponent<engine::ui::Button>();
}

// Each question and its button sit under one section object, and the controller gets that object,
// so a section can be switched as a whole. Both sections are built for every form.
void Footer(Object* root)
{
    Object* object = UiObject("Footer", root, {FormWidth, 400});
    auto* footer = object->AddComponent<FooterContent>();
    Object* create = UiObject("Create Account Section", object, {FormWidth, 120});
    LabelObject("Create Account Copy", create, "Don't have an account?");
    footer->createAccountSection = create;
    footer->createAccountBtn = ButtonObject("Create Account Button", create, "Create Account", {400, 80});
    Object* login = UiObject("Login Section", object, {FormWidth, 120});
    LabelObject("Login Copy", login, "Already have an account?");
    footer->loginSection = login;
    footer->loginBtn = ButtonObject("Login Button", login, "Sign In", {400, 80});
    Object* legal = UiObject("Legal", object, {FormWidth, 160});
    // The label has exactly the size of the legal section and the phrase buttons are its siblings,
    // so positions measured in the label also hold for the buttons. Creating the buttons after the
    // label puts them on top of it.
    footer->privacyLabel = LabelObject("Privacy Label", legal, {}, {FormWidth, 160});
    footer->privacyPolicyBtn = PhraseButton("Privacy Policy Button", legal);
    footer->termsOfUseBtn = PhraseButton("Terms Of Use Button", legal);
    footer->doNotSellBtn = PhraseButton("Privacy Choices Button", legal);
}

// Adds only what differs between forms. The controller must already be on the root: several cases
// fetch it with GetComponent and use the result directly, so calling this before AddFormComponent
// would dereference null.
void FormFields(Forms form, Object* root)
{
    switch (form)
    {
    case Forms::Login:
    case Forms::Validate:
        Input(root, Code::Email, InputRule::Email, "Email");
        Input(root, Code::Password, InputRule::Password, "Password");
        // Validate shares the LoginController class but gets no such button, so forgotPassword
        // stays unset on that form.
        if (form == Forms::Login)
            root->GetComponent<LoginController>()->forgotPassword =
                ButtonObject("Forgot Password Button", root, "Forgot Password?");
        break;
    case Forms::MiniReg:
        Input(root, Code::Email, InputRule::Email, "Email");
        Input(root, Code::Password, InputRule::Password, "Password");
        break;
    case Forms::MiniRegPlus:
        Input(root, Code::FirstName, InputRule::TwoCharSize, "First Name");
        Input(root, Code::LastName, InputRule::TwoCharSize, "Last Name");
        Input(root, Code::Email, InputRule::Email, "Email");
        Input(root, Code::Password, InputRule::Password, "Password");
        break;
    case Forms::FullReg:
        AddressFields(root, true);
        Input(root, Code::Email, InputRule::Email, "Email");
        Input(root, Code::Password, InputRule::Password, "Password");
        break;
    case Forms::MiniToMiniPlus:
        Input(root, Code::FirstName, InputRule::TwoCharSize, "First Name");
        Input(root, Code::LastName, InputRule::TwoCharSize, "Last Name");
        break;
    case Forms::MiniToFull:
        AddressFields(root, true);
        break;
    case Forms::MiniPlusToFull:
        AddressFields(root, false);
        break;
    case Forms::ResetPassword:
    case Forms::CreatePassword:
        Input(root, Code::Email, InputRule::Email, "Email");
        break;
    case Forms::ResetSent:
    case Forms::CreateSent:
        // Serves both sent forms, which share the controller. The address has its own label, which
        // stays empty here.
        LabelObject("Sent Message", root, "We sent a link to:");
        root->GetComponent<ResetSentController>()->emailLabel = LabelObject("Email Label", root);
        break;
    case Forms::ConfirmEmail:
    {
        // The braces are needed because a later case label may not jump past initialised variables
        // in the same scope. The address sits in a bare input field, not one made by Input, so it
        // has no field code, border or error parts.
        LabelObject("Confirm Message", root, "Please confirm your email address:");
        Object* email = UiObject("Email Label", root, {FormWidth, 100});
        auto* input = email->AddComponent<engine::ui::InputField>();
        input->SetTextComponent(LabelObject("Text", email));
        root->GetComponent<ConfirmEmailController>()->emailLabel = input;
        break;
    }
    case Forms::SendEmail:
    {
        auto* prompt = root->GetComponent<SendConfirmEmailPrompt>();
        // Uses a canvas group that is already on the root and adds one only when there is none. It
        // starts at alpha 1, unlike the popups' groups, because this prompt is itself the form
        // being shown.
        prompt->mainCanvasGroup = root->GetComponent<engine::ui::CanvasGroup>()
                                      ? root->GetComponent<engine::ui::CanvasGroup>()
                                      : Group(root, 1);
        Object* frame = UiObject("Frame", root, {FormWidth, 600});
        prompt->frameRect = &frame->GetTransform();
        prompt->headerLabel = LabelObject("Header Label", frame);
        prompt->emailLabel = LabelObject("Email Label", frame);
        prompt->messageLabel = LabelObject("Message Label", frame);
        prompt->resendBtn = ButtonObject("Resend Button", frame, "RESEND");
        break;
    }
    case Forms::AddPassword:
        Input(root, Code::Password, InputRule::Password, "Password");
        break;
    }
    // The three forms that end in full registration get a container for the opt-ins. It is added
    // after the switch, so it lands below the last field and above the continue button, and it
    // starts with no height.
    const bool optIns = form == Forms::FullReg || form == Forms::MiniToFull || form == Forms::MiniPlusToFull;
    if (optIns)
        UiObject("Subscriptions", root, {FormWidth, 0})->AddComponent<SubscriptionToggleGroup>();
}

} // namespace

// The template is named after the enumerator, for example "MiniReg Prompt". The builder captures
// the form by value, so it does not depend on this function's argument still existing when it
// runs.
UserFlow::FormTemplate UserFlowScene::FormTemplate(UserFlow::RegForms form)
{
    const std::string name = std::string(engine::EnumName(form)) + " Prompt";
    return UserFlow::FormTemplate::WithTransform<RectTransform>(name, [form](Object& root) {
        auto& rect = root.TransformAs<RectTransform>();
        // Anchors and pivot are at the top centre and the height starts at zero, so the form hangs
        // from the top of its holder and grows downwards when the size fitter sets its height.
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({FormWidth, 0});
        auto* layout = root.AddComponent<engine::ui::VerticalLayoutGroup>();
        // Children keep the heights they were created with and the fitter adds them up. As built
        // here, MiniReg has header 420, title 60, two fields of 160, button 160 and footer 400,
        // which is 1360; five gaps of 20 bring it to 1460.
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandHeight(false);
        layout->SetSpacing(20);
        root.AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
            engine::ui::ContentSizeFitter::FitMode::PreferredSize);
        auto* group = root.AddComponent<engine::access::AccessibleGroupRoot>();

        // Comes before FormFields, which looks the controller up on the root.
        FormController* controller = AddFormComponent(form, root);
        const FormLook look = LookOf(form);
        controller->basicFormType = look.type;
        controller->headerDefaultTitleCopy = look.title;
        controller->usePromoBanner = look.promoBanner;

        // From here to the footer, the order of the calls is the order of the rows from top to
        // bottom.
        Header(&root);
        auto* title = LabelObject("Title", &root, look.title);
        // The reader's text is set separately from the label's, so a title changed later has to be
        // changed in both. The same element is the start element of the controller and of the
        // reader group.
        auto* titleReader = title->GetObject().AddComponent<engine::access::AccessibleLabel>();
        titleReader->SetText(look.title);
        controller->startElement = titleReader;
        group->startElement = titleReader;

        FormFields(form, &root);
        controller->continueBtn = ContinueButton(&root);
        Footer(&root);

        // These are templates, not objects: the form starts without any toggle or popup.
        controller->subscriptionToggle = SubscriptionToggleTemplate();
        controller->invalidUser = InvalidUserTemplate();
        controller->invalidEmail = InvalidEmailTemplate();
    });
}

// The order of the root's children decides what covers what: background, scrolling content, back
// button, error popup and, last and on top, the loading screen.
engine::Template<> UserFlowScene::UserFlowTemplate()
{
    return engine::Template<>::WithTransform<RectTransform>("User Flow", [](Object& root) {
        auto& rect = root.TransformAs<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsets({0, 0}, {0, 0});
        auto* flow = root.AddComponent<UserFlow>();
        // The overlay starts transparent and lets taps through, so the screen beneath it stays
        // usable until the flow fades the overlay in.
        flow->canvasGroup = Group(&root, 0);
        flow->canvasGroup->SetBlocksRaycasts(false);
        flow->accessibleUIGroupRoot = root.AddComponent<engine::access::AccessibleGroupRoot>();
        root.AddComponent<AudioHolder>()->audioClips = {Clip("ReadyWinOpen"), Clip("ReadyWinClose"), Clip("RegComplete")};

        flow->userFlowBg = Stretched("Background", &root)->AddComponent<engine::ui::Image>();

        Object* scrollView = Stretched("Scroll View", &root);
        Object* viewport = Stretched("Viewport", scrollView);
        // The content spans the viewport's width and is fixed to its top edge, so a change of
        // height moves only the lower end and leaves the top in place. The viewport and content
        // must both exist before they are handed to the scroll component.
        Object* content = Object::Create<RectTransform>("Content", viewport);
        auto& contentRect = content->TransformAs<RectTransform>();
        contentRect.SetAnchors({0, 1}, {1, 1});
        contentRect.SetPivot({0.5f, 1});
        contentRect.SetSizeDelta({0, 1920});
        auto* scroll = scrollView->AddComponent<engine::ui::ScrollRect>();
        scroll->SetViewport(&viewport->TransformAs<RectTransform>());
        scroll->SetContent(&contentRect);
        scroll->SetHorizontal(false);
        flow->contentRect = &contentRect;

        Object* logo = UiObject("Logo", content, {600, 300});
        flow->logo = logo->AddComponent<engine::ui::Image>();
        flow->logoAspectRatio = logo->AddComponent<engine::ui::AspectRatioFitter>();
        // The height stays at 300 and the width follows the sprite's ratio: a 2:1 logo is 600
        // wide. The flow's MaxLogoWidth would be reached at a ratio of about 3.7.
        flow->logoAspectRatio->SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::HeightControlsWidth);

        Object* frame = UiObject("Form Frame", content, {1100, 1200});
        auto& frameRect = frame->TransformAs<RectTransform>();
        frameRect.SetAnchors({0.5f, 1}, {0.5f, 1});
        frameRect.SetPivot({0.5f, 1});
        // The frame's top lies 350 below the top of the content. At its initial height of 1200 it
        // ends at 1550, inside the content's 1920.
        frameRect.SetAnchoredPosition({0, -350});
        flow->formFrameBg = UiObject("Frame Corners", frame, {1100, 1200})->AddComponent<engine::ui::Image>();
        // The forms go into their own holder so that the corners survive a form change.
        flow->formFrameRect = &UiObject("Forms", frame, {1100, 1200})->TransformAs<RectTransform>();

        // The back button is a child of the root and stays in place, while the footer label is a
        // child of the content and scrolls with it.
        flow->backBtn = ButtonObject("Back Button", &root, "Back", {140, 140});
        flow->formFooterLabel = LabelObject("Footer Label", content, "\xC2\xA9 2020 All rights reserved.");

        Object* errorPopup = Stretched("Popup Error", &root);
        auto* popup = errorPopup->AddComponent<PopupErrorController>();
        popup->canvasGroup = Group(errorPopup, 0);
        popup->errorFrame = UiObject("Error Frame", errorPopup, {1000, 700})->AddComponent<engine::ui::Image>();
        popup->errorMessage = LabelObject("Error Message", errorPopup);
        popup->errorMessage->GetObject().AddComponent<engine::access::AccessibleLabel>();
        // The caption must not be empty, as the next line needs the "Label" child that it creates.
        // ShowErrorPopup can set another caption for its action.
        popup->actionBtn = ButtonObject("Action Button", errorPopup, "OK");
        popup->actionBtnLabel = popup->actionBtn->GetObject().FindChild("Label")->GetComponent<engine::text::Label>();
        popup->closeBtn = ButtonObject("Close Button", errorPopup, "Close", {120, 120});
        flow->popupError = popup;

        // Created last so that it lies above the forms and the error popup. It fills the root, so
        // raycast blocking is off for as long as it is hidden.
        Object* loader = Stretched("Loading Screen", &root);
        auto* loading = loader->AddComponent<LoadingScreenController>();
        loading->loadingScreen = Group(loader, 0);
        loading->loadingScreen->SetBlocksRaycasts(false);
        loading->loadingIcon = &UiObject("Loading Icon", loader, {200, 200})->TransformAs<RectTransform>();
        loading->label = LabelObject("Loading Label", loader);
        loading->label->GetObject().AddComponent<engine::access::AccessibleLabel>();
        flow->loadingScreen = loading;

        // Only templates are stored here; a form's objects are made when the flow shows it. A new
        // form needs a template member set here and a case in LookOf, AddFormComponent and
        // FormFields, or it falls back to an empty title, the base controller and no fields.
        flow->loginPrompt = FormTemplate(Forms::Login);
        flow->emailValidationPrompt = FormTemplate(Forms::Validate);
        flow->miniRegPrompt = FormTemplate(Forms::MiniReg);
        flow->miniRegPlusPrompt = FormTemplate(Forms::MiniRegPlus);
        flow->fullRegPrompt = FormTemplate(Forms::FullReg);
        flow->miniToMiniPlusPrompt = FormTemplate(Forms::MiniToMiniPlus);
        flow->miniToFullPrompt = FormTemplate(Forms::MiniToFull);
        flow->miniPlusToFullPrompt = FormTemplate(Forms::MiniPlusToFull);
        flow->resetPasswordPrompt = FormTemplate(Forms::ResetPassword);
        flow->resetSentPrompt = FormTemplate(Forms::ResetSent);
        flow->createPasswordPrompt = FormTemplate(Forms::CreatePassword);
        flow->createSentPrompt = FormTemplate(Forms::CreateSent);
        flow->confirmEmailPrompt = FormTemplate(Forms::ConfirmEmail);
        flow->sendConfirmEmailPrompt = FormTemplate(Forms::SendEmail);
        flow->addPasswordPrompt = FormTemplate(Forms::AddPassword);
    });
}

} // namespace qor
