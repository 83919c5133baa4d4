/*
 * Tests the transaction popup from layout to closing, with skins and sprites supplied from memory.
 * Initialize fills the texts, the icon and the prize panel from a transaction, and OpenPopup then
 * scales the popup in. Closing scales it out before the closed event is raised. The same popup is
 * filled repeatedly, so each fill must undo what the last one showed. The final test puts the
 * promo manager in charge and follows a transaction from the hub to its handled event.
 */
#include "tests/framework/core/HubFixture.h"

#include "framework/dailyprize/PrizeArt.h"
#include "framework/records/Transaction.h"
#include "framework/rewards/TransactionPopup.h"
#include "framework/rewards/TransactionPopupScreen.h"
#include "framework/ui/SkinResources.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace
{

using qor::Objects::Transaction;
using qor::Objects::TransactionPopup;
using Type = Transaction::TransactionType;
using Art = qor::Objects::Controllers::DailyPrize::PrizeArt;

// Names a picture for each part of the frame and for each item type used in these tests. Contest
// has no icon key.
constexpr const char* kDefaultSkin = R"({"type":"TransactionPopupData",
    "backgroundImage":"default-bg","splashImage":"default-splash","prizeBgImage":"default-prize-bg",
    "closeBtnImage":"default-close","dismissBtnImage":"default-dismiss",
    "prizeIconTokens":"icon-tokens","prizeIconHints":"icon-hints","prizeIconShuffles":"icon-shuffles",
    "prizeIconDynamite":"icon-dynamite","prizeIconPickaxe":"icon-pickaxe","prizeIconMysteryCrate":"icon-crate",
    "prizeIconGrapplingHook":"icon-hook","prizeIconRainbowPotion":"icon-potion"})";
// Names only a background and a token icon, which lets a test see what happens to pictures a
// chosen skin leaves out.
constexpr const char* kBrandSkin = R"({"type":"TransactionPopupData","backgroundImage":"brand-bg",
    "prizeIconTokens":"brand-tokens"})";

// Replaces the skin source and the sprite registry with in-memory ones. Both are static, so
// TearDown has to restore them for the tests that follow.
class TransactionPopupTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        _culture = engine::Culture::Current();
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
        resources = {{"TransactionPopupDefaultSkin", kDefaultSkin}, {"BrandPopupSkin", kBrandSkin}};
        // The loader captures this test object, so it must not stay installed after the test ends.
        // A name that is not in the map gives nullopt, meaning there is no such skin.
        qor::Skins::SkinResources::SetLoader(
            [this](const std::string& name) -> std::optional<std::string>
            {
                const auto it = resources.find(name);
                return it == resources.end() ? std::nullopt : std::optional<std::string>(it->second);
            });
        // Sprites of both skins are registered. An empty picture in a test therefore comes from
        // the skin not naming one, not from an unregistered sprite.
        for (const char* name :
             {"default-bg", "default-splash", "default-prize-bg", "default-close", "default-dismiss",
              "icon-tokens", "icon-hints", "icon-shuffles", "icon-dynamite", "icon-pickaxe", "icon-crate",
              "icon-hook", "icon-potion", "brand-bg", "brand-tokens"})
        {
            auto sprite = std::make_shared<engine::ui::Sprite>();
            sprite->name = name;
            Art::RegisterSprite(sprite);
        }
    }

    void TearDown() override
    {
        engine::access::ScreenReader::Instance().SetEnabled(false);
        // Removes the loader that points at this object before the object goes away.
        qor::Skins::SkinResources::SetLoader(nullptr);
        Art::ResetStatics();
        engine::Culture::SetCurrent(_culture);
        HubFixture::TearDown();
    }

    // The popup as the framework lays it out, started (one frame).
    TransactionPopup* Build()
    {
        // The popup is built under a canvas. The frame run afterwards lets it start, and tests
        // rely on that for the hidden state and the default skin.
        engine::Object* canvas =
            engine::Object::Create<engine::ui::RectTransform>("Framework Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        popup = qor::Objects::TransactionPopupScreen::Build(*canvas);
        Frames(1);
        return popup;
    }

    // The texts are the same for every type, so a different header or body in a test was put there
    // by the popup itself.
    static Transaction Make(Type type, int amount)
    {
        Transaction t;
        t.Type = type;
        t.Amount = amount;
        t.HeaderCopy = "CONGRATS!";
        t.BodyCopy = "Here is your reward.";
        t.ButtonCopy = "COLLECT";
        return t;
    }

    static std::string SpriteName(const engine::Handle<engine::ui::Image>& image)
    {
        return image && image->GetSprite() ? image->GetSprite()->name : std::string("<none>");
    }
    // A button's picture is the Image component on the button's own object, so it has to be looked
    // up there.
    static std::string ButtonSprite(const engine::Handle<engine::ui::Button>& button)
    {
        auto* image = button->GetComponent<engine::ui::Image>();
        return image && image->GetSprite() ? image->GetSprite()->name : std::string("<none>");
    }
    bool PanelShown() const { return popup->prizePanel->GetObject().ActiveSelf(); }
    std::string Header() const { return popup->headerLabel->Text(); }
    std::string Body() const { return popup->bodyLabel->Text(); }
    float Scale() const { return popup->popupTransform->LocalScale().x; }

    std::map<std::string, std::string> resources;
    TransactionPopup* popup = nullptr;

private:
    engine::Culture _culture = engine::Culture::Invariant();
};

TEST_F(TransactionPopupTest, TheLayoutSetsEveryReferenceAndStartsHiddenAtScaleZero)
{
    Build();
    EXPECT_TRUE(popup->closeButton && popup->dismissButton && popup->dismissButtonLabel &&
                popup->headerLabel && popup->bodyLabel && popup->prizeAmountLabel && popup->backgroundImage &&
                popup->splashImage && popup->prizeBgImage && popup->prizeImage && popup->popupTransform &&
                popup->prizePanel && popup->prizePanelAccessibleLabel && popup->groupRoot &&
                popup->startItem);
    EXPECT_FALSE(popup->Open);
    EXPECT_FALSE(popup->GetObject().ActiveSelf());
    EXPECT_FALSE(popup->groupRoot->Enabled());
    // Compared exactly because the starting scale is a set value and not the end of an animation,
    // where rounding could play a part.
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(TransactionPopupTest, AContestShowsItsTextsWithoutThePrizePanel)
{
    Build();
    popup->Initialize(Make(Type::Contest, 0));
    EXPECT_EQ(Header(), "CONGRATS!");
    EXPECT_EQ(Body(), "Here is your reward.");
    EXPECT_EQ(popup->dismissButtonLabel->Text(), "COLLECT");
    EXPECT_FALSE(PanelShown());
    // The amount of 4 shows that the empty text depends on the type and not on there being nothing
    // to read out.
    EXPECT_EQ(TransactionPopup::GetPrizePanelAccessibleCopy(Type::Contest, 4), "");
}

TEST_F(TransactionPopupTest, ItemAwardsShowAmountIconAndCopyOrSorryWhenNothingCameOfThem)
{
    struct Case
    {
        Type type;
        const char* icon;
        const char* copy;  // the reader's copy of 3
        const char* sorry; // the body when nothing was awarded
    };
    // The two copies are formed differently. The reader's text has proper plurals such as "3
    // mystery crates", while the sorry text uses the type's name in lower case, which gives
    // "mysterycrate" in one word.
    const Case cases[] = {
        {Type::Hints, "icon-hints", "3 hints", "You already have the max number of hints!"},
        {Type::Shuffles, "icon-shuffles", "3 shuffles", "You already have the max number of shuffles!"},
        {Type::Dynamite, "icon-dynamite", "3 dynamite", "You already have the max number of dynamite!"},
        {Type::Pickaxe, "icon-pickaxe", "3 pickaxes", "You already have the max number of pickaxe!"},
        {Type::MysteryCrate, "icon-crate", "3 mystery crates",
         "You already have the max number of mysterycrate!"},
        {Type::GrapplingHook, "icon-hook", "3 grappling hooks",
         "You already have the max number of grapplinghook!"},
        {Type::RainbowPotion, "icon-potion", "3 rainbow potions",
         "You already have the max number of rainbowpotion!"},
    };
    Build();
    for (const Case& c : cases)
    {
        // Adds the type's name to a failure message, since all the cases share the same lines.
        SCOPED_TRACE(engine::EnumName(c.type));
        popup->Initialize(Make(c.type, 3));
        EXPECT_EQ(Header(), "CONGRATS!");
        EXPECT_EQ(Body(), "Here is your reward.");
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(popup->prizeAmountLabel->Text(), "3");
        EXPECT_EQ(SpriteName(popup->prizeImage), c.icon);
        EXPECT_EQ(popup->prizePanelAccessibleLabel->Text(), c.copy);
        // The award turns wrapping off and the sorry text turns it on. As the loop alternates the
        // two on one popup, each fill has to set the value and cannot rely on the last.
        EXPECT_FALSE(popup->bodyLabel->EnableWordWrapping());

        // The same type with an amount of zero replaces header and body and hides the panel just
        // shown. The button keeps the transaction's own text.
        popup->Initialize(Make(c.type, 0));
        EXPECT_EQ(Header(), "SORRY!");
        EXPECT_EQ(Body(), c.sorry);
        EXPECT_TRUE(popup->bodyLabel->EnableWordWrapping());
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(popup->dismissButtonLabel->Text(), "COLLECT");
    }
}

TEST_F(TransactionPopupTest, TokensAreGroupedOnScreenButReadInPlainDigitsAndKeepTheBodysWrapping)
{
    Build();
    // Both starting values are tried because one alone could match by chance. Tokens must leave
    // the setting as they found it, unlike the item awards.
    for (const bool wrapping : {false, true})
    {
        popup->bodyLabel->SetEnableWordWrapping(wrapping);
        popup->Initialize(Make(Type::Tokens, 12500));
        EXPECT_TRUE(PanelShown());
        // 12500 is grouped for the eye by the en-US culture, while the reader gets the digits
        // without a comma.
        EXPECT_EQ(popup->prizeAmountLabel->Text(), "12,500");
        EXPECT_EQ(popup->prizePanelAccessibleLabel->Text(), "12500 tokens");
        EXPECT_EQ(SpriteName(popup->prizeImage), "icon-tokens");
        EXPECT_EQ(popup->bodyLabel->EnableWordWrapping(), wrapping);
    }
    // A contest after an award hides the panel the award showed.
    popup->Initialize(Make(Type::Contest, 0));
    EXPECT_FALSE(PanelShown());
}

TEST_F(TransactionPopupTest, WithoutASkinInTheSettingsTheDefaultSkinDressesFrameAndIcons)
{
    Build();
    EXPECT_EQ(SpriteName(popup->backgroundImage), "default-bg");
    EXPECT_EQ(SpriteName(popup->splashImage), "default-splash");
    EXPECT_EQ(SpriteName(popup->prizeBgImage), "default-prize-bg");
    EXPECT_EQ(ButtonSprite(popup->closeButton), "default-close");
    EXPECT_EQ(ButtonSprite(popup->dismissButton), "default-dismiss");
    EXPECT_EQ(popup->GetPrizeSpriteFromType(Type::RainbowPotion)->name, "icon-potion");
    EXPECT_EQ(popup->GetPrizeSpriteFromType(Type::Contest), nullptr);

    // The settings' skin wins; an icon it does not name leaves the panel without a picture.
    settings->transactionPopupSkin = "BrandPopupSkin";
    // Changing the setting alone does not redress a popup that has already started, so the skin is
    // applied again here.
    popup->Reskin();
    EXPECT_EQ(SpriteName(popup->backgroundImage), "brand-bg");
    popup->Initialize(Make(Type::Tokens, 5));
    EXPECT_EQ(SpriteName(popup->prizeImage), "brand-tokens");
    popup->Initialize(Make(Type::Hints, 5));
    // The chosen skin is not filled up from the default one, so "icon-hints" does not appear. The
    // token icon of the previous fill must be gone as well.
    EXPECT_EQ(SpriteName(popup->prizeImage), "<none>");
}

TEST_F(TransactionPopupTest, OpeningScalesInAndSelectsTheStartItemClosingRaisesOneEventAfterTheScaleOut)
{
    Build();
    engine::access::ScreenReader::Instance().SetEnabled(true);
    int closed = 0;
    qor::Qor::TransactionPopupClosed = [&] { ++closed; };
    // The content is filled in while the popup is still hidden, and opening comes second.
    popup->Initialize(Make(Type::Tokens, 100));
    popup->OpenPopup();
    EXPECT_TRUE(popup->Open);
    EXPECT_TRUE(popup->GetObject().ActiveSelf());
    EXPECT_TRUE(popup->groupRoot->Enabled());
    Frames(6); // 0.1 s
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 1.0f);
    // The reader's focus has to wait until the popup has its full size, so it must not be on the
    // start item halfway through.
    EXPECT_NE(engine::access::ScreenReader::Instance().CurrentFocus(), popup->startItem.Get());
    // Together with the first six this makes 18 frames, or 0.3 s, by which time the scale has
    // reached 1.
    Frames(12);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(engine::access::ScreenReader::Instance().CurrentFocus(), popup->startItem.Get());

    // Both buttons lead to the same close, so without a guard the two presses could start two
    // closings and raise the event twice.
    popup->dismissButton->Press();
    popup->closeButton->Press(); // a second tap while closing changes nothing
    Frames(12);                  // 0.2 s: still closing
    EXPECT_TRUE(popup->Open);
    EXPECT_EQ(closed, 0);
    // Sixteen frames are about 0.27 s, so the scale-out ends between 0.2 s and this point. Open
    // stays true until then, and the event comes with the end.
    Frames(4);
    EXPECT_FALSE(popup->Open);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->GetObject().ActiveSelf());
    EXPECT_FALSE(popup->groupRoot->Enabled());
    EXPECT_EQ(Scale(), 0.0f);
    // Leaves time for a second closing to finish, in case the extra tap had started one.
    Frames(20);
    EXPECT_EQ(closed, 1);

    // The close button does the same on the next opening.
    popup->OpenPopup();
    Frames(20);
    popup->closeButton->Press();
    Frames(20);
    EXPECT_EQ(closed, 2);
    // Without a handler the close just ends.
    qor::Qor::TransactionPopupClosed = nullptr;
    // The handler is an assignable function that may be empty, so the close has to check it before
    // calling.
    popup->OpenPopup();
    Frames(20);
    popup->ClosePopup();
    Frames(20);
    EXPECT_FALSE(popup->Open);
}

TEST_F(TransactionPopupTest, ThePromoManagerShowsATransactionAndGoesOnOnceThePopupHasClosed)
{
    Build();
    auto* promos = MakeService<qor::PromoManager>("Promos");
    // The manager is given the test's popup directly, so what it shows can be read from the
    // fixture's helpers.
    promos->transactionPopup = popup;
    // An amount of zero takes the sorry path, so the header shows that the manager passed this
    // transaction through Initialize.
    auto transaction = std::make_shared<Transaction>(Make(Type::Shuffles, 0));
    int handled = 0;
    // The wrong object would add 100, so a final value of 1 proves both that the event came once
    // and that it carried the same transaction.
    qor::Qor::CustomTransactionHandled = [&](std::shared_ptr<Transaction> t)
    { handled += t == transaction ? 1 : 100; };
    qor::Qor::HandleCustomTransaction(transaction);
    Frames(2);
    EXPECT_TRUE(popup->Open);
    EXPECT_EQ(Header(), "SORRY!");
    // Only two frames have passed since opening, so this dismissal arrives while the popup is
    // still scaling in and must still lead to a normal close.
    popup->dismissButton->Press();
    Frames(10);
    EXPECT_EQ(handled, 0); // still scaling out
    // Twenty frames in all are about 0.33 s, longer than the scale-out, so the manager has been
    // told of the close by now.
    Frames(10);
    EXPECT_EQ(handled, 1);
}

} // namespace
