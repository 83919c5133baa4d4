/*
 * Opens registration forms in a running flow and checks what their header and footer show for a
 * given contest configuration, user level and form type. The contest data goes into the hub's
 * shared ConfigResponse before a form is opened, and the contest images come from a fake server
 * over HTTP. The header and footer are then looked up inside the flow's current form, so they have
 * to be fetched again once another form has replaced it. Layout and image results are read only
 * after some frames have run. The last test needs no flow and checks the phrase search on plain
 * strings.
 */
#include "tests/framework/account/AccountFixture.h"
#include "tests/support/framework/FakeAppServices.h"

#include "framework/account/ContinueButtonController.h"
#include "framework/account/FooterContent.h"
#include "framework/account/FormHeaderController.h"
#include "framework/core/AppServicesHosts.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

#include <string>

namespace
{

using qor::Objects::Controllers::Registration::FooterContent;
using qor::Objects::Controllers::Registration::FormHeaderController;
using Config = qor::Responses::GetAppServicesConfigResponse;

class HeaderFooterTest : public AccountFixture
{
protected:
    // Puts a new configuration into the hub's static ConfigResponse in place of the last one. The
    // tests call it before they open a form, and the legal links are filled in even when the
    // contest texts are empty, so the footer buttons have pages to open.
    void Contest(const std::string& headline, const std::string& subheadline, const std::string& image)
    {
        auto config = std::make_shared<Config>();
        config->app_params.emplace();
        config->app_params->privacyPolicy = "https://legal.example.test/privacy";
        config->app_params->termsOfService = "https://legal.example.test/terms";
        config->app_params->registration_contest = Config::RegistrationContest{image, headline, subheadline};
        qor::Uninav::ConfigResponse = config;
    }
    // Searches the form that is current at the moment of the call. A pointer kept from before a
    // form change belongs to the earlier form, so call this again after each change.
    FormHeaderController* Header() const { return flow->Form()->GetComponentInChildren<FormHeaderController>(); }
    FooterContent* Footer() const { return flow->Form()->GetComponentInChildren<FooterContent>(); }
    static bool Shown(const engine::Component* component) { return component->GetObject().ActiveSelf(); }
    std::string ContinueLabel() const { return flow->Form()->continueBtn->contineBtnOnLabel->Text(); }
    // Builds the address on the assets host name that the fake server's own host table gives for
    // the current environment, so that a path registered with Route is the one the header's image
    // request reaches.
    std::string ImageUrl(const std::string& path) const
    {
        return "https://" + fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::Assets, qor::Qor::Env) + path;
    }

    // As a member of the derived fixture it is built after the AccountFixture base and destroyed
    // before it, and every test gets its own server with no routes left from another test.
    qor::testsupport::FakeAppServices fake;
};

TEST_F(HeaderFooterTest, TheContestShowsOnlyWithBothTextsOnAFormThatAllowsIt)
{
    struct Case
    {
        const char* name;
        Forms form;
        const char* headline;
        const char* subheadline;
        bool image;
        bool promotion;
        bool banner;
    };
    // The promotion and the banner are separate results. Two spaces as subheadline count as no
    // text and turn the promotion off even with an image. Without an image the promotion texts
    // still show but the banner does not. On the login form neither shows, although the contest
    // data is complete.
    const Case cases[] = {
        {"blank subheadline", Forms::MiniReg, "Win big", "  ", true, false, false},
        {"no image", Forms::MiniReg, "Win big", "Enter today", false, true, false},
        {"form without the banner", Forms::Login, "Win big", "Enter today", true, false, false},
        {"everything", Forms::MiniReg, "Win big", "Enter today", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Contest(c.headline, c.subheadline, c.image ? ImageUrl("/contest.png") : "");
        Open(c.form);
        FormHeaderController* header = Header();
        ASSERT_TRUE(header);
        EXPECT_EQ(Shown(header->promoHeadlineCopy.Get()), c.promotion);
        EXPECT_EQ(Shown(header->defaultTitleCopy.Get()), !c.promotion);
        EXPECT_EQ(Shown(header->promoBanner.Get()), c.banner);
        // The button text follows the banner and not the promotion: the "no image" row shows the
        // promotion texts and still expects "CONTINUE".
        EXPECT_EQ(ContinueLabel(), c.banner ? "SUBMIT ENTRY!" : "CONTINUE");
        // Only the label that is visible in this case has its text compared. Without a promotion
        // that is the form's own default title.
        if (c.promotion)
            EXPECT_EQ(header->promoSubHeadlineCopy->Text(), c.subheadline);
        else
            EXPECT_EQ(header->defaultTitleCopy->Text(), flow->Form()->headerDefaultTitleCopy);
    }
}

TEST_F(HeaderFooterTest, TheContestImageIsFittedByHeightOrByWidth)
{
    // Both cases depend on a download, so a server that failed to start ends the test here with
    // its error text instead of running into the frame limit below.
    ASSERT_TRUE(fake.IsRunning()) << fake.Error();
    // The two sizes are far apart in shape on purpose: 100 by 300 is three times as tall as wide,
    // 1200 by 100 is twelve times as wide as tall. The first is expected to be fitted by height,
    // the second by width.
    fake.Route("GET", "/tall.png", engine::testsupport::Reply::Bytes(200, engine::Texture(100, 300).EncodePng(), "image/png"));
    fake.Route("GET", "/wide.png", engine::testsupport::Reply::Bytes(200, engine::Texture(1200, 100).EncodePng(), "image/png"));
    using Mode = engine::ui::AspectRatioFitter::AspectMode;
    struct Case
    {
        const char* path;
        Mode mode;
        bool byHeight;
    };
    for (const Case& c : {Case{"/tall.png", Mode::HeightControlsWidth, true}, Case{"/wide.png", Mode::WidthControlsHeight, false}})
    {
        SCOPED_TRACE(c.path);
        Contest("Win big", "Enter today", ImageUrl(c.path));
        Open(Forms::MiniReg);
        FormHeaderController* header = Header();
        // The texture arrives some frames after the form has opened, so the fitter is read only
        // once it is there. If it has not come after 400 frames the test stops.
        ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return header->promoBannerImage->GetTexture() != nullptr; }, 400));
        auto* fitter = header->promoBannerImage->GetObject().GetComponent<engine::ui::AspectRatioFitter>();
        EXPECT_EQ(fitter->GetAspectMode(), c.mode);
        const auto& banner = *header->promoBanner;
        // Only the controlling side has to equal the banner's. The other side follows from the
        // picture's aspect ratio and is not compared.
        auto& image = header->promoBannerImage->GetObject().TransformAs<engine::ui::RectTransform>();
        if (c.byHeight)
            EXPECT_FLOAT_EQ(image.Height(), banner.Height());
        else
            EXPECT_FLOAT_EQ(image.Width(), banner.Width());
    }
}

TEST_F(HeaderFooterTest, GuestSectionsFollowTheUserAndTheFormType)
{
    struct Case
    {
        Levels level;
        Forms form;
        bool createAccount;
        bool login;
    };
    // A guest is offered the other way in: account creation on the login form, login on the
    // registration form. A fully registered user sees neither section on the same login form, and
    // neither do guests on the upgrade and password reset forms.
    const Case cases[] = {
        {Levels::Guest, Forms::Login, true, false},       {Levels::Guest, Forms::MiniReg, false, true},
        {Levels::FULL_REG_GOLD, Forms::Login, false, false}, {Levels::Guest, Forms::MiniToFull, false, false},
        {Levels::Guest, Forms::ResetPassword, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.form));
        SetUser(c.level);
        Open(c.form);
        FooterContent* footer = Footer();
        ASSERT_TRUE(footer);
        EXPECT_EQ(footer->createAccountSection->ActiveSelf(), c.createAccount);
        EXPECT_EQ(footer->loginSection->ActiveSelf(), c.login);
        // The header's sign-in link only on registration forms.
        EXPECT_EQ(Header()->loginBtn->GetObject().ActiveSelf(), c.form == Forms::MiniReg);
    }
    // The loop ends on the password reset form, where both sections are hidden, so the login form
    // is opened again for a guest before its button is pressed. Each press replaces the form
    // within the three frames, which is why Footer() is called anew for the second one.
    SetUser(Levels::Guest);
    Open(Forms::Login);
    Footer()->createAccountBtn->Press();
    Frames(3);
    EXPECT_EQ(flow->CurrentForm(), Forms::FullReg);
    Footer()->loginBtn->Press();
    Frames(3);
    EXPECT_EQ(flow->CurrentForm(), Forms::Login);
}

TEST_F(HeaderFooterTest, PhraseButtonsCoverTheirPhrasesAtTwoWidthsAndOpenTheirPages)
{
    // The contest stays off here; the call is needed for the two legal addresses it stores.
    Contest("", "", "");
    std::vector<std::string> opened;
    qor::Qor::UrlClickedEvent += [&](const std::string& url) { opened.push_back(url); };
    // The same line of text is laid out wide and narrow, since a narrower label can break a phrase
    // over two lines. The list of opened pages keeps growing over both rounds and is compared once
    // at the end.
    for (const float width : {1000.0f, 420.0f})
    {
        SCOPED_TRACE(width);
        // The form is made at once; it starts and lays out on the next frames.
        qor::Controller::GetInstance()->StartTask(flow->PopRegForm(Forms::MiniReg, {}, {}));
        FooterContent* footer = Footer();
        ASSERT_TRUE(footer);
        // The width is set before the first frame runs, so the label's layout and the button
        // placement made from it both start from this width.
        footer->privacyLabel->GetObject().TransformAs<engine::ui::RectTransform>().SetSizeDelta({width, 300});
        Frames(3);
        engine::text::Label& label = *footer->privacyLabel;
        EXPECT_EQ(label.Text(), FooterContent::LegalLine);
        const auto& info = label.GetTextInfo();
        struct Phrase
        {
            const char* text;
            engine::ui::Button* button;
        };
        for (const Phrase& phrase : {Phrase{"Privacy Policy", footer->privacyPolicyBtn.Get()},
                                     Phrase{"Terms Of Use", footer->termsOfUseBtn.Get()},
                                     Phrase{"Your Privacy Choices", footer->doNotSellBtn.Get()}})
        {
            SCOPED_TRACE(phrase.text);
            int start = 0;
            int end = 0;
            // Both indices count displayed characters and the end is inclusive: it is the place of
            // the phrase's last character, so both can be used directly on characterInfo.
            ASSERT_TRUE(FooterContent::FindStartAndEndIndex(label.Text(), phrase.text, start, end));
            const auto& first = info.characterInfo.at(static_cast<std::size_t>(start));
            const auto& last = info.characterInfo.at(static_cast<std::size_t>(end));
            const std::string shown(phrase.text);
            EXPECT_EQ(first.character, static_cast<char32_t>(shown.front()));
            EXPECT_EQ(last.character, static_cast<char32_t>(shown.back()));
            // The labels and buttons share no transform offsets here, so the mapped corner is the
            // label's position plus the character's.
            auto& rect = phrase.button->GetObject().TransformAs<engine::ui::RectTransform>();
            // The two points start in different spaces. The character corner is local to the
            // label, while the button's position is local to its parent, so each goes through its
            // own transform before they are compared.
            const engine::Vector3 corner = label.GetTransform().TransformPoint(first.topLeft);
            const engine::Vector3 placed = rect.GetObject().Parent()->GetTransform().TransformPoint(rect.LocalPosition());
            EXPECT_NEAR(placed.x, corner.x, 0.01f);
            EXPECT_NEAR(placed.y, corner.y, 0.01f);
            // The width is checked only for a phrase on one line. When it wraps, the last
            // character stands on a lower line and its right edge minus the first one's left edge
            // says nothing about the button's size.
            if (first.lineNumber == last.lineNumber)
            {
                EXPECT_NEAR(rect.SizeDelta().x, last.topRight.x - first.topLeft.x, 0.01f);
            }
            EXPECT_GT(rect.SizeDelta().y, 0);
        }
        footer->privacyPolicyBtn->Press();
        footer->termsOfUseBtn->Press();
        footer->doNotSellBtn->Press(); // the do-not-sell page opens nothing through the hub
    }
    // Two pages for each of the two widths, in the order the buttons were pressed.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://legal.example.test/privacy", "https://legal.example.test/terms",
                                                "https://legal.example.test/privacy", "https://legal.example.test/terms"}));
}

TEST(FooterPhraseTest, IndicesCountDisplayedCharactersWithoutTags)
{
    int start = 0;
    int end = 0;
    // Without its tags the text reads "a bc d", so b is character 2 and d is character 5. The
    // phrase is found although a closing tag stands in the middle of it.
    ASSERT_TRUE(FooterContent::FindStartAndEndIndex("a <u>bc</u> d", "bc d", start, end));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 5);
    // The accented letter takes two bytes in UTF-8 but is one displayed character, so x is at 1
    // and not at 2.
    ASSERT_TRUE(FooterContent::FindStartAndEndIndex("\xC3\xA9<b>x</b>", "x", start, end));
    EXPECT_EQ(start, 1);
    // A phrase that is not in the text returns false and also overwrites the start index, here
    // from 1 to -1.
    EXPECT_FALSE(FooterContent::FindStartAndEndIndex("abc", "zz", start, end));
    EXPECT_EQ(start, -1);
}

} // namespace
