/*
 * Checks the fields of the registration forms, from the plain email and password rules up to the
 * messages, sizes and sounds of live fields and the birthday group. The rule tests call static
 * functions and need no scene. The others open a form through the account fixture, change fields
 * as a player would and read the footer text and its visibility. The birthday tests also need the
 * dropdowns filled, because dates are chosen by index into those lists.
 */
#include "tests/framework/account/AccountFixture.h"

#include "framework/account/BirthdayDropdownController.h"
#include "framework/account/RegistrationDropdowns.h"
#include "framework/ui/AudioHolder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/text/Label.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>

namespace
{

using qor::Objects::Controllers::Registration::BirthdayDropdownController;

TEST(EmailRuleTest, AddressesAreJudgedByThePatternOnTheirAsciiDomain)
{
    using F = qor::Objects::Controllers::Registration::InputFieldController;
    struct Case
    {
        std::string email;
        bool valid;
    };
    // Valid and invalid rows come in pairs around a limit where there is one: a last label of 2 or
    // 24 characters passes, one of 1 or 25 does not.
    const Case cases[] = {
        {"player@example.com", true},
        {"First.Last+tag@Mail.Example.COM", true},
        {"a@b.co", true},
        {"o'neil@example.org", true},
        {"\"quoted name\"@example.com", true},
        {"user@[192.168.1.20]", true},
        {"jörg@bücher.de", true},        // the domain passes in its Punycode form
        {"user@xn--bcher-kva.de", true},
        {"user@" + std::string(24, 'a').insert(0, "x.") + "", true}, // last label of 24 characters
        {"first..last@example.com", false},
        {".first@example.com", false},
        {"first.@example.com", false},
        {"user@example.c", false},                           // last label of 1 character
        {"user@x." + std::string(25, 'a'), false},           // last label of 25 characters
        {"user@-example.com", false},
        {"user@exa mple.com", false},
        {"userexample.com", false},
        {"user@", false},
        {"", false},
        {"   ", false},
        {"user@bad\xff.com", false}, // the IDNA mapping refuses it
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::IsValidEmail(c.email), c.valid) << c.email;
}

TEST(EmailRuleTest, AnAdversarialAddressStopsAtItsMatchLimitAndIsInvalid)
{
    using F = qor::Objects::Controllers::Registration::InputFieldController;
    // Every label can be split between the two runs of its pattern in many ways, and a last label
    // that is too long makes the search try them all: far beyond the step budget.
    std::string email = "a@";
    // Fourteen labels of ten letters plus a last one of 30, which is over the limit of 24, so no
    // split can ever match and the search has no early way out.
    for (int i = 0; i < 14; ++i)
        email += "aaaaaaaaaa.";
    email += std::string(30, 'a');
    EXPECT_FALSE(F::IsValidEmail(email));
}

TEST(PasswordRuleTest, SixCharactersNotAllBlank)
{
    using F = qor::Objects::Controllers::Registration::InputFieldController;
    // Blanks count towards the length as long as one character is not blank: five spaces and a
    // letter make six.
    EXPECT_TRUE(F::IsValidPassword("     a"));
    EXPECT_FALSE(F::IsValidPassword("      "));
    EXPECT_FALSE(F::IsValidPassword("abcde"));
    EXPECT_TRUE(F::IsValidPassword("abcdef"));
    EXPECT_FALSE(F::IsValidPassword(""));
    EXPECT_TRUE(F::IsValidPassword("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")); // six UTF-16 units
}

class FieldsTest : public AccountFixture
{
protected:
    std::string ErrorText(Code code) const { return Field(code)->footerLabel->Text(); }
    // The footer text may stay set while hidden, so visibility is read from the alpha and not from
    // the text.
    bool ErrorShown(Code code) const { return Field(code)->footerCanvas->Alpha() == 1; }
};

TEST_F(FieldsTest, EndOfEditMessagesFollowTheValidationType)
{
    Open(Forms::MiniRegPlus);
    // A single blank is not empty, so the end of the edit reports the length rule instead of
    // staying silent.
    Type(Code::FirstName, " ");
    EndEdit(Code::FirstName);
    EXPECT_TRUE(ErrorShown(Code::FirstName));
    EXPECT_EQ(ErrorText(Code::FirstName), "First Name must be at least 2 characters.");
    // Editing while the error shows re-validates on every change.
    Type(Code::FirstName, "Al");
    // No end of edit is sent here: the change itself hides the error.
    EXPECT_FALSE(ErrorShown(Code::FirstName));

    Type(Code::Email, "nobody");
    EndEdit(Code::Email);
    EXPECT_EQ(ErrorText(Code::Email), "Please enter a valid email address.");
    Type(Code::Password, "abc");
    EndEdit(Code::Password);
    EXPECT_EQ(ErrorText(Code::Password), "Passwords must be 6 characters or more.");

    // An empty field says nothing at the end of an edit; only the off button's tap asks for it.
    Type(Code::LastName, "");
    EndEdit(Code::LastName);
    EXPECT_FALSE(ErrorShown(Code::LastName));
    // The off button is what a tap reaches while the form is incomplete. Its press validates the
    // whole form, including fields the player never touched.
    flow->Form()->continueBtn->continueBtnOff->Press();
    EXPECT_EQ(ErrorText(Code::LastName), "Required.");
    EXPECT_EQ(ErrorText(Code::Email), "Please enter a valid email address."); // non-empty: no "Required."
}

TEST_F(FieldsTest, AnErrorGrowsTheFieldByItsTextAndHidingItRestoresTheHeight)
{
    Open(Forms::MiniReg);
    auto& rect = Field(Code::Email)->GetObject().TransformAs<engine::ui::RectTransform>();
    // Taken before the error shows, as the height to return to. The reference stays with the same
    // rect, so later reads see the current height.
    const float start = rect.Height();
    Field(Code::Email)->ShowError("Required.");
    EXPECT_GT(rect.Height(), start);
    Field(Code::Email)->HideError();
    EXPECT_FLOAT_EQ(rect.Height(), start);
}

TEST_F(FieldsTest, ConfirmEmailIgnoresCase)
{
    Open(Forms::MiniReg);
    auto* confirm = Field(Code::Password); // reuse a field as the confirmation
    confirm->validationType = InputFieldController::ValidationType::ConfirmEmail;
    Type(Code::Email, "player@example.com");
    Type(Code::Password, "PLAYER@EXAMPLE.COM");
    EXPECT_TRUE(confirm->CheckValidation());
    // Differs from the email only in its last label, so ignoring case must not turn into ignoring
    // content.
    Type(Code::Password, "player@example.org");
    EXPECT_FALSE(confirm->CheckValidation());
    EndEdit(Code::Password);
    EXPECT_EQ(ErrorText(Code::Password), "Emails must match.");
}

TEST_F(FieldsTest, TypingOneCharacterPlaysTextTypeAndAPastePlaysNothing)
{
    qor::Controller* host = qor::Controller::GetInstance();
    // Sound effects are switched on before any typing, so that a silent result below comes from
    // the field and not from the setting.
    host->SetSfxStatus(true);
    Open(Forms::MiniReg);
    // Whether "TextType" started since the last look (its source is stopped after each look).
    auto typed = [host] {
        for (auto* source : host->GetObject().GetComponents<engine::audio::AudioSource>())
        {
            if (source->Clip() && source->Clip()->Name() == "TextType" && source->IsPlaying())
            {
                // Stopped so that the next look reports only a new start and not the tail of this
                // one.
                source->Stop();
                return true;
            }
        }
        return false;
    };
    engine::ui::InputField* input = Field(Code::Email)->inputField.Get();
    input->ActivateInputField();
    input->AppendText("a");
    EXPECT_TRUE(typed());
    // The text goes from 1 to 18 characters in one change, which counts as a paste.
    input->SetText("pasted@example.com");
    EXPECT_FALSE(typed());
    // A deletion also changes the length by one, from 18 to 17, and so sounds like typing.
    // Clearing the remaining 17 at once does not.
    input->DeleteBackward();
    EXPECT_TRUE(typed());
    input->SetText("");
    EXPECT_FALSE(typed());
}

TEST_F(FieldsTest, ADropdownAtThePlaceholderKeepsTheButtonOffWhateverItsType)
{
    Open(Forms::FullReg);
    // With no validation type the field has no rule of its own left, so the failure can only come
    // from the unchosen option.
    List(Code::Title)->validationType = DropdownController::ValidationType::None;
    EXPECT_FALSE(List(Code::Title)->Validate());
    flow->Form()->CheckFormStatus();
    EXPECT_FALSE(ContinueOn());
}

class BirthdayTest : public AccountFixture
{
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        Open(Forms::FullReg);
        // The form must be open first, because the lists go into the dropdowns of the current
        // form.
        FillDropdowns();
        birthday = flow->Form()->GetBirthdayDropdown();
    }
    // The indices of a date in the lists (years run from the current one downwards).
    void Choose(int year, int month, int day)
    {
        const int current = engine::DateTime::Now().Year();
        // Index 0 is the placeholder and index 1 the current year: in 2024 the year 2006 is 2024 -
        // 2006 + 1 = 19. Months and days need no shift, since the placeholder makes their index
        // equal to their number.
        Pick(Code::Year, current - year + 1);
        Pick(Code::Month, month);
        // The day comes last because the month sets how many days the list offers. Chosen earlier,
        // it could be clamped by the month that follows.
        Pick(Code::Day, day);
    }
    std::string Error() const { return birthday->footerLabel->Text(); }

    BirthdayDropdownController* birthday = nullptr;
};

TEST_F(BirthdayTest, EighteenYearsAgoTodayPassesAndOneDayLaterIsTooYoung)
{
    ASSERT_NE(birthday, nullptr);
    const engine::DateTime now = engine::DateTime::Now(); // 15 March 2024
    Choose(now.Year() - 18, now.Month(), now.Day());
    EXPECT_TRUE(birthday->IsValid);
    EXPECT_EQ(birthday->footerCanvas->Alpha(), 0);
    // One day later, 16 March 2006, the player is still 17 on 15 March 2024.
    Pick(Code::Day, now.Day() + 1);
    EXPECT_FALSE(birthday->IsValid);
    EXPECT_EQ(Error(), "You Must Be 18 Years Old To Play.");
    EXPECT_EQ(birthday->footerCanvas->Alpha(), 1);
}

TEST_F(BirthdayTest, TwentyNinthOfFebruaryOfACommonYearIsNoDate)
{
    // 2024 is a leap year, so February offers a 29th; 2001 has none.
    Choose(2001, 2, 29);
    EXPECT_FALSE(birthday->IsValid);
    EXPECT_EQ(Error(), BirthdayDropdownController::NoSuchDateMessage);
    // Only the year really changes here, and 2000 was a leap year, so the same day and month now
    // form a date.
    Choose(2000, 2, 29);
    EXPECT_TRUE(birthday->IsValid);
}

TEST_F(BirthdayTest, AnUnchosenPartLeavesTheGroupInvalidWithoutAMessage)
{
    // Year and day stay at their placeholders. The group is invalid but stays quiet until the
    // whole form is validated below.
    Pick(Code::Month, 5);
    EXPECT_FALSE(birthday->IsValid);
    EXPECT_EQ(birthday->footerCanvas->Alpha(), 0);
    EXPECT_EQ(birthday->headerCanvas->Alpha(), 1);
    flow->Form()->GenericFormValidation();
    EXPECT_EQ(Error(), "Required.");
}

TEST_F(BirthdayTest, AShorterMonthClampsTheDayWithoutNotifying)
{
    Choose(1990, 1, 31);
    int notified = 0;
    // Added after the date is chosen, so it counts only what the change of month causes.
    List(Code::Day)->dropdown->onValueChanged.AddListener([&](int) { ++notified; });
    Pick(Code::Month, 2);
    EXPECT_EQ(List(Code::Day)->Index(), 29); // 2024: the lists follow the current (leap) year
    // The placeholder and 29 days. The clamp moves the index from 31 to 29, the last entry left.
    EXPECT_EQ(List(Code::Day)->dropdown->Options().size(), 30u);
    EXPECT_EQ(notified, 0);
    // Nobody was notified of the new day, yet the group judges the clamped date, because the
    // month's own change makes it look again.
    EXPECT_FALSE(birthday->IsValid); // 29 February 1990 does not exist
    // The longer month does not bring back the 31st: the day stays at 29, and 29 March 1990
    // exists.
    Pick(Code::Month, 3);
    EXPECT_EQ(List(Code::Day)->Index(), 29);
    EXPECT_TRUE(birthday->IsValid);
}

} // namespace
