/*
 * Checks what a click on a text with links does: which link is chosen, and whether its id opens a
 * URL, opens the login form or does nothing. Clicks go through the pointer handler of the
 * component, while ids that need no hit test are handed to it directly. Opened URLs are collected
 * from the framework's event into a list that the tests compare. The login cases also need an
 * account flow in the scene, created before the link is used.
 */
#include "tests/framework/accessibility/AccessibilityFixture.h"

#include "framework/core/Qor.h"
#include "framework/ui/InteractableText.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

using engine::Object;
using engine::ui::RectTransform;
using qor::Qor;
using qor::UserFlow;
using qor::Utils::InteractableText;

namespace
{

// A 400 x 100 label centred on (200, 50) in screen space (no canvas scaling): x 0..400, y 0..100.
class InteractableTextTest : public AccessibilityFixture
{
protected:
    void SetUp() override
    {
        AccessibilityFixture::SetUp();
        Object* object = Object::Create<RectTransform>("Copy");
        auto& rect = object->TransformAs<RectTransform>();
        rect.SetSizeDelta({400, 100});
        rect.SetAnchoredPosition({200, 50});
        label = object->AddComponent<engine::text::Label>();
        label->SetFontSize(10);
        text = object->AddComponent<InteractableText>();
        text->copy = label;
        // The handler holds the fixture's pointer and appends in order, so a test that clicks in
        // several phases must clear the list in between.
        Qor::UrlClickedEvent += [this](const std::string& url) { urls.push_back(url); };
    }

    void ClickAt(float x, float y)
    {
        engine::ui::PointerEventData data;
        data.position = {x, y};
        data.pressPosition = data.position;
        text->OnPointerClick(data);
    }

    UserFlow* MakeUserFlow()
    {
        auto* flow = Object::Create("UserFlow")->AddComponent<UserFlow>();
        // One frame lets the new component start before a link looks for it.
        Frames(1);
        return flow;
    }

    engine::text::Label* label = nullptr;
    InteractableText* text = nullptr;
    std::vector<std::string> urls;
};

TEST_F(InteractableTextTest, AClickAnywhereOnASingleLinkTextOpensThatLink)
{
    label->SetText("Read the official <link=\"http://rules.test/sweeps\">rules</link> before you play.");
    ClickAt(395, 5); // far from the link, on the other side of the label
    ClickAt(100, 95);
    // The http address in the link goes out as https, once per click.
    EXPECT_EQ(urls, (std::vector<std::string>{"https://rules.test/sweeps", "https://rules.test/sweeps"}));
}

TEST_F(InteractableTextTest, TheNearestOfTwoLinksWinsAndATextWithoutLinksIgnoresClicks)
{
    // Lines run from the top of the label: "one" covers x 0..15 and "two" x 20..35 on the first line.
    label->SetText("<link=\"https://a.test/one\">one</link> <link=\"https://b.test/two\">two</link>");
    // The y axis points up, so y = 90 is 10 below the top edge and falls on the first line. x = 30
    // lies inside "two" (20..35) and 15 beyond the end of "one".
    ClickAt(30, 90);
    EXPECT_EQ(urls, (std::vector<std::string>{"https://b.test/two"}));

    urls.clear();
    label->SetText("no links here");
    ClickAt(30, 90);
    EXPECT_TRUE(urls.empty());

    text->copy = nullptr; // and without any label: the one on the object serves
    label->SetText("<link=\"https://c.test\">c</link>");
    // Far from the single letter at the top left, so this also shows that the fallback label gets
    // the same single-link treatment.
    ClickAt(300, 10);
    EXPECT_EQ(urls, (std::vector<std::string>{"https://c.test"}));
}

TEST_F(InteractableTextTest, TheLoginLinkOpensTheLoginFormAndAddressUpdateOpensNoUrl)
{
    UserFlow* flow = MakeUserFlow();
    label->SetText("Have an account? <link=\"Login\">Sign in</link>");
    ClickAt(10, 10);
    Frames(2);
    ASSERT_TRUE(flow->CurrentForm().has_value());
    EXPECT_EQ(*flow->CurrentForm(), UserFlow::RegForms::Login);

    // The first flow stays the one in use. The form is read from it again at the end, so a switch
    // to the second flow would not go unnoticed.
    UserFlow* other = MakeUserFlow(); // not the instance
    (void)other;
    label->SetText("Did you mean <link=\"AddressUpdate\">12 Main St</link>?");
    ClickAt(10, 10);
    Frames(2);
    EXPECT_TRUE(urls.empty());
    // The address link leaves the login form of the previous step open, since no account form here
    // has a suggestion to apply.
    EXPECT_EQ(*flow->CurrentForm(), UserFlow::RegForms::Login);
}

TEST_F(InteractableTextTest, LinkIdsAreJudgedAsWhole)
{
    struct Case
    {
        std::string id;
        std::vector<std::string> urls;
        bool opensLogin;
    };
    const std::vector<Case> cases = {
        {"https://help.test/Login", {"https://help.test/Login"}, false}, // a URL, not the login id
        {"login", {}, false},                                            // exact, case and all
        {"Login ", {}, false},
        {"see http docs", {"https://see http docs"}, false}, // anything holding "http" goes out as a URL
        {"", {}, false},
    };
    // The flow exists so that a wrongly accepted id could really open the form. It is shared by
    // all the cases, and as none of them opens the login, the current form must stay empty from
    // the first to the last.
    UserFlow* flow = MakeUserFlow();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        urls.clear();
        engine::text::LinkInfo link;
        link.id = c.id;
        // Called directly, which skips the hit test: the empty id and the one with a trailing
        // blank are judged exactly as written.
        text->ProcessLink(link);
        Frames(1);
        EXPECT_EQ(urls, c.urls);
        EXPECT_EQ(flow->CurrentForm().has_value(), c.opensLogin);
    }
}

TEST_F(InteractableTextTest, TheLoginLinkWithoutAnAccountFlowOnlyWarns)
{
    // Capturing starts before the call, as the warning is logged while the link is being
    // processed.
    engine::LogCapture log;
    engine::text::LinkInfo link;
    link.id = "Login";
    text->ProcessLink(link);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "account flow"));
}

} // namespace
