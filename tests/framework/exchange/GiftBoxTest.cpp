/*
 * Drives the exchange's gift-box tab and its reveal lightbox against an exchange object made
 * without loading the feeds. The tests hand response records straight to the tab or the lightbox,
 * press the real buttons, step the engine's clock and then read the objects back. The tab and the
 * lightbox both switch accessibility groups as they open and close, so each test checks the screen
 * reader's side along with the pictures and texts. Anything that fades is checked after enough
 * simulated time has passed.
 */
#include "tests/framework/exchange/ExchangeFixture.h"

#include "framework/exchange/GiftBoxFanfare.h"
#include "framework/exchange/GiftBoxModule.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/records/MysteryGiftResponse.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <string>

using qor::Objects::GiftBoxFanfare;
using qor::Objects::GiftBoxModule;
using qor::Responses::MysteryGiftResponse;

namespace
{

// Adds simulated time, response building and two ways of reading the layout to the exchange
// fixture.
class GiftBoxTest : public ExchangeFixture
{
protected:
    static void Seconds(float seconds)
    {
        // Steps of 0.05 s let fades and delayed calls run as they would over many frames, where
        // one large step would jump over the states in between. Asking for 0.4 s runs about eight
        // steps.
        for (float t = 0; t < seconds; t += 0.05f)
            engine::Runtime::Current().Step(0.05f);
    }

    static MysteryGiftResponse Module(bool locked, bool withMessages)
    {
        // Without messages the optional stays unset, and that is what makes the tab fall back to
        // its own copy.
        MysteryGiftResponse response;
        response.module.isLocked = locked;
        if (withMessages)
            response.module.messages = MysteryGiftResponse::Messages{"one", "two", "three"};
        return response;
    }

    // Which of the lock pictures show: locked box, reflection, unlocked box, swirl.
    static std::string Pictures(const GiftBoxModule& tab)
    {
        // One character per picture, in the order listed: "1100" is the locked box with its
        // reflection, "0011" the unlocked box with its swirl.
        std::string out;
        for (const auto& picture : {tab.lockedBox, tab.reflection, tab.unlockedBox, tab.swirlMask})
            out += picture->ActiveSelf() ? '1' : '0';
        return out;
    }

    static float Height(const engine::Handle<engine::text::Label>& label)
    {
        // The height comes from the label's size delta, the part of the layout that the lightbox
        // changes when it shares out room.
        return label->GetObject().TransformAs<engine::ui::RectTransform>().SizeDelta().y;
    }
};

TEST_F(GiftBoxTest, TheTabShowsTheLockStateInTheServersWordsOrItsOwn)
{
    Exchange* exchange = MakeExchange();
    GiftBoxModule& tab = *exchange->giftBoxModule;
    struct Case
    {
        bool locked;
        bool messages;
        const char* header;
        const char* body;
        const char* info;
        const char* pictures;
    };
    // The rows run on one tab in turn, so each load must replace everything the row before it
    // left. The last row is a locked one, and the information panel checks further down rely on
    // that state.
    const Case cases[] = {
        {true, false, "<sprite=0>LOCKED", GiftBoxModule::LockedBodyCopy, GiftBoxModule::InfoBodyCopy, "1100"},
        {false, false, "<sprite=1>UNLOCKED\nGREAT JOB", GiftBoxModule::UnlockedBodyCopy,
         GiftBoxModule::InfoBodyCopy, "0011"},
        {false, true, "<sprite=1>one", "two", "three", "0011"},
        {true, true, "<sprite=0>one", "two", "three", "1100"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header);
        tab.LoadStatus(Module(c.locked, c.messages));
        EXPECT_EQ(tab.headerCopy->Text(), c.header);
        EXPECT_EQ(tab.bodyCopy->Text(), c.body);
        EXPECT_EQ(tab.infoBody->Text(), c.info);
        EXPECT_EQ(Pictures(tab), c.pictures);
    }
    EXPECT_EQ(std::string(GiftBoxModule::LockedBodyCopy),
              "Enter Any Giveaway To Unlock Tomorrow's Mystery Gift!");

    // The information panel hides every lock picture; closing it brings back the pair of the state.
    tab.infoBtn->Press();
    EXPECT_TRUE(tab.infoBox->ActiveSelf());
    EXPECT_TRUE(tab.infoBlockGroupRoot->Enabled());
    EXPECT_EQ(Pictures(tab), "0000");
    tab.infoOkBtn->Press();
    EXPECT_FALSE(tab.infoBox->ActiveSelf());
    EXPECT_FALSE(tab.infoBlockGroupRoot->Enabled());
    // The pair that returns is the locked one, because the last status loaded was {true, true}.
    EXPECT_EQ(Pictures(tab), "1100");
    tab.infoBtn->Press();
    tab.infoBtn->Press(); // the same button closes it again
    EXPECT_FALSE(tab.infoBox->ActiveSelf());
}

TEST_F(GiftBoxTest, ThePulloutButtonAlternatesAndHidingPushesTheTabBackFirst)
{
    Exchange* exchange = MakeExchange();
    GiftBoxModule& tab = *exchange->giftBoxModule;
    // The list in front, as when the exchange is open.
    exchange->accessibleUIGroupRoot->SetEnabled(true);
    exchange->redemptionCenterAccessibility->OpenMainView();
    // The reader is a shared instance, so it is on only for the focus check and is switched off
    // again below, before the rest of the test.
    engine::access::ScreenReader::Instance().SetEnabled(true);
    // Showing the tab does not pull it out: its accessible group stays off until the pullout
    // button is pressed.
    tab.UnHideModule();
    EXPECT_FALSE(tab.IsHidden());
    EXPECT_FALSE(tab.accessibleUIGroupRoot->Enabled());

    tab.pulloutBtn->Press();
    Frames(1);
    EXPECT_TRUE(tab.animator->GetBool("Open"));
    EXPECT_TRUE(tab.accessibleUIGroupRoot->Enabled());
    // Focus is read only after 0.4 s of frames, which leaves time for it to reach the tab's start
    // element.
    Seconds(0.4f);
    EXPECT_EQ(engine::access::ScreenReader::Instance().CurrentFocus(), tab.accessibleStartElement.Get());
    engine::access::ScreenReader::Instance().SetEnabled(false);

    tab.pulloutBtn->Press();
    EXPECT_FALSE(tab.animator->GetBool("Open"));
    EXPECT_FALSE(tab.accessibleUIGroupRoot->Enabled());

    tab.pulloutBtn->Press();
    Frames(1);
    // The tab is pulled out at this moment, so hiding has to close it as well; otherwise the next
    // press would push it in instead of pulling it out.
    tab.HideModule();
    EXPECT_TRUE(tab.IsHidden());
    EXPECT_FALSE(tab.animator->GetBool("Open"));
    EXPECT_FALSE(tab.accessibleUIGroupRoot->Enabled());
    // After hiding, the button pulls the tab out again.
    tab.pulloutBtn->Press();
    Frames(1);
    EXPECT_TRUE(tab.animator->GetBool("Open"));
}

TEST_F(GiftBoxTest, TheLightboxGivesTheBodyTheRoomOfMissingMessagesAndHidesAMissingRulesLink)
{
    Exchange* exchange = MakeExchange();
    GiftBoxFanfare& fanfare = *exchange->giftBoxFanfare;
    qor::RedemptionCenterAccessibility& reader = *exchange->redemptionCenterAccessibility;
    // The layout heights must be read before the first reveal, since a reveal resizes these
    // labels.
    const float body = Height(fanfare.copyBody);
    const float headline = Height(fanfare.copyHeadline);
    const float footer = Height(fanfare.copyFooter);

    MysteryGiftResponse::LightBox gift;
    gift.isLocked = false;
    gift.token_balance = 12500;
    // Only the body has text, and the policies stay unset, which is why the rules button is
    // hidden.
    gift.messages = MysteryGiftResponse::Messages{"", "Fifty tokens!", ""};
    fanfare.PopGiftBoxFanfare(gift);
    EXPECT_TRUE(fanfare.IsShown());
    EXPECT_FALSE(fanfare.rulesButton->GetObject().ActiveSelf());
    EXPECT_EQ(fanfare.copyBody->Text(), "Fifty tokens!");
    // The empty headline and footer give up their whole height to the body, so the sum of the
    // three heights stays the same.
    EXPECT_FLOAT_EQ(Height(fanfare.copyBody), body + headline + footer);
    EXPECT_FLOAT_EQ(Height(fanfare.copyHeadline), 0.0f);
    EXPECT_FLOAT_EQ(Height(fanfare.copyFooter), 0.0f);
    EXPECT_FALSE(fanfare.accessibleLabelHeadline->Enabled());
    EXPECT_FALSE(fanfare.accessibleLabelBody->Enabled());
    // Touches and the reader only once it is in.
    EXPECT_FALSE(fanfare.canvasGroup->BlocksRaycasts());
    Seconds(0.8f);
    EXPECT_TRUE(fanfare.canvasGroup->BlocksRaycasts());
    EXPECT_TRUE(reader.giftBoxFanfareGroupRoot->Enabled());
    EXPECT_FALSE(reader.prizeListGroupRoot->Enabled());
    // English grouping, whatever the device's culture.
    EXPECT_EQ(exchange->tokenBalance->Text(), "12,500");

    // A tap on the messages fades it out and hands the reader back to the list.
    fanfare.copyButton->Press();
    // Closing takes the tap handler off at once, so a second tap during the fade-out has nothing
    // to call.
    EXPECT_EQ(fanfare.copyButton->onClick.ListenerCount(), 0);
    Seconds(0.8f);
    EXPECT_FALSE(fanfare.IsShown());
    EXPECT_FALSE(fanfare.canvasGroup->BlocksRaycasts());
    EXPECT_FALSE(reader.giftBoxFanfareGroupRoot->Enabled());
    EXPECT_TRUE(reader.prizeListGroupRoot->Enabled());

    // Each reveal starts from the layout: the body does not grow again, a present headline is back.
    fanfare.PopGiftBoxFanfare(gift);
    EXPECT_FLOAT_EQ(Height(fanfare.copyBody), body + headline + footer);
    // The footer is still empty, so this time the body gains only the footer's height. The
    // lightbox is also still up from the reveal before, so this one starts without a close in
    // between.
    gift.messages->message1 = "Surprise";
    fanfare.PopGiftBoxFanfare(gift);
    EXPECT_FLOAT_EQ(Height(fanfare.copyHeadline), headline);
    EXPECT_FLOAT_EQ(Height(fanfare.copyBody), body + footer);
    EXPECT_TRUE(fanfare.accessibleLabelHeadline->Enabled());
    EXPECT_FALSE(fanfare.accessibleLabelBody->Enabled());
}

TEST_F(GiftBoxTest, TheRulesLinkOpensThroughTheHubAndClosingDuringTheFadeKeepsItClosed)
{
    Exchange* exchange = MakeExchange();
    GiftBoxFanfare& fanfare = *exchange->giftBoxFanfare;
    std::vector<std::string> opened;
    qor::Qor::UrlClickedEvent += [&](const std::string& url) { opened.push_back(url); };
    MysteryGiftResponse::LightBox gift;
    gift.messages = MysteryGiftResponse::Messages{"Surprise", "Fifty tokens!", "See you tomorrow"};
    gift.policies = MysteryGiftResponse::Policies{"https://example.test/rules", ""};
    fanfare.PopGiftBoxFanfare(gift);
    EXPECT_TRUE(fanfare.rulesButton->GetObject().ActiveSelf());
    EXPECT_TRUE(fanfare.accessibleLabelHeadline->Enabled());
    fanfare.rulesButton->Press();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/rules"});

    // Closed at once halfway through the fade-in: it stays closed and the reader stays on the list.
    Seconds(0.3f);
    fanfare.CloseFanfare();
    // One second is longer than the 0.8 s in which a full reveal finishes, so a fade-in left
    // running would have shown the lightbox again by now.
    Seconds(1.0f);
    EXPECT_FALSE(fanfare.IsShown());
    EXPECT_EQ(fanfare.canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(exchange->redemptionCenterAccessibility->giftBoxFanfareGroupRoot->Enabled());
    EXPECT_TRUE(exchange->redemptionCenterAccessibility->mainGroupRoot->Enabled());
}

} // namespace
