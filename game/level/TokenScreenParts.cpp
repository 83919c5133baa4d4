/*
 * Builds the object trees of the end-of-game ad and token screens and stores the parts in each
 * screen's fields. The helpers at the top make the pieces that several screens share, such as
 * balance, star banner, confetti and coins; the LayOut functions place them and hand over the
 * pointers. Nothing is animated here: parts that appear later start inactive or transparent, and
 * the screens drive them. Within a layout the order matters where one part points at another, as
 * the coins do at the balance.
 */
#include "game/level/TokenScreenParts.h"

#include "game/level/SceneParts.h"
#include "game/sequences/BonusTokens.h"
#include "game/sequences/CollectTokens.h"
#include "game/sequences/InterstitialAd.h"
#include "game/sequences/RewardedAd.h"
#include "game/sequences/RewardedAdOffer.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/FlyingCoins.h"
#include "game/widgets/StarBanner.h"
#include "game/widgets/TokenBalance.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"

#include <string>
#include <tuple>

namespace Controller::SceneParts
{

using engine::Object;
using engine::Vector2;

namespace
{

// A labelled text on its own rect.
engine::ui::RectTransform& Caption(std::string name, Object* parent, Vector2 size, Vector2 position,
                                   const std::string& copy)
{
    // The returned rect is the holder's, so moving or scaling it takes the text along.
    Object* holder = Placed(std::move(name), parent, size, position);
    Text("Label", holder)->SetText(copy);
    return Rect(holder);
}

// The token balance: its frame grows with the number.
GameObjects::DynamicNumberContainer* Balance(Object* parent, Vector2 position)
{
    Object* object = Placed("Total Tokens", parent, {500, 140}, position);
    Picture(Stretched("Frame", object));
    auto* balance = object->AddComponent<GameObjects::TokenBalance>();
    // The container is the whole object, with the stretched frame inside it, so a change of its
    // size carries the frame along.
    balance->containerRect = &Rect(object);
    balance->label = Text("Value", object);
    return balance;
}

// A number with a title above it.
GameObjects::DynamicNumberContainer* Amount(std::string name, Object* parent, Vector2 position,
                                            const std::string& title)
{
    Object* object = Placed(std::move(name), parent, {700, 200}, position);
    auto* amount = object->AddComponent<GameObjects::DynamicNumberContainer>();
    amount->containerRect = &Rect(object);
    // Value and title get holders of their own, 100 units apart: the value 30 below the middle and
    // the title 70 above it.
    amount->label = Text("Value", Placed("Value Holder", object, {700, 130}, {0, -30}));
    amount->titleFg = Text("Title", Placed("Title Holder", object, {700, 60}, {0, 70}));
    amount->SetTitle(title);
    return amount;
}

// Two rows of stars scrolling along the top of the screen.
GameObjects::StarBanner* Banner(Object* parent)
{
    Object* strip = Placed("Star Banner", parent, {1080, 120}, {0, 900});
    auto* banner = strip->AddComponent<GameObjects::StarBanner>();
    for (int row = 0; row < 2; ++row)
    {
        // The second row starts one row further right: 1100 units of width plus a gap of 20 put
        // its centre at 1120. The strip is 1080 wide, so that row begins just off its right edge,
        // at 1120 - 550 = 570 against 540.
        Object* container =
            Placed("Stars " + std::to_string(row + 1), strip, {1100, 100}, {row * 1120.0f, 0});
        container->AddComponent<engine::ui::HorizontalLayoutGroup>()->SetSpacing(20);
        // Eight stars of 100 with seven gaps of 20 take 940 units, which fits the 1100 of the row.
        for (int i = 0; i < 8; ++i)
            Picture(Placed("Star", container, {100, 100}));
        (row == 0 ? banner->starContainer1 : banner->starContainer2) = &Rect(container);
    }
    banner->starMove = 280;
    banner->starSpeed = 2;
    return banner;
}

// Pieces around an emitter point; they fly out of it when sprayed.
GameObjects::ConfettiController* Confetti(std::string name, Object* parent, Vector2 position, int pieces)
{
    Object* burst = Placed(std::move(name), parent, {10, 10}, position);
    for (int i = 0; i < pieces; ++i)
    {
        // Six columns, 160 apart, run from -400 to 400.
        const float x = static_cast<float>((i % 6) * 160 - 400);
        // Each six pieces move up 180, and odd ones sit 200 below even ones so that the rows look
        // scattered. Piece 7, for example, is in column 1 of the second row: x is -240 and y is
        // 180 - 60 = 120.
        const float y = static_cast<float>((i / 6) * 180 + (i % 2 == 0 ? 140 : -60));
        Picture(Placed("Piece " + std::to_string(i), burst, {24, 24}, {x, y}));
    }
    // The controller is added last, when the pieces are already children of the burst.
    return burst->AddComponent<GameObjects::ConfettiController>();
}

// Coins that fly from around `from` into `target`.
GameObjects::FlyingCoins* Coins(Object* parent, Vector2 from, engine::ui::RectTransform& target)
{
    Object* holder = Placed("Flying Coins", parent, {10, 10}, from);
    auto* coins = holder->AddComponent<GameObjects::FlyingCoins>();
    for (int i = 0; i < 6; ++i)
    {
        // The coins stand in a zigzag 60 apart, from -150 to 150 across, with even ones 40 above
        // the start point and odd ones 40 below.
        Object* coin = Placed("Coin " + std::to_string(i), holder, {90, 90},
                              {static_cast<float>(i * 60 - 150), static_cast<float>(i % 2 == 0 ? 40 : -40)});
        Picture(coin);
        coins->coinsRect.emplace_back(&Rect(coin));
    }
    // Only the address is kept, so the target's object has to live as long as the coins may fly.
    coins->target = &target;
    return coins;
}

// A loader icon that spins while the screen waits, hidden until then.
engine::ui::RectTransform* LoadIcon(Object* parent)
{
    Object* icon = Placed("Load Icon", parent, {160, 160});
    Picture(icon);
    // Inactive rather than transparent, so the screen has to activate the icon's object before it
    // can be seen.
    icon->SetActive(false);
    return &Rect(icon);
}

// The label goes on a child of the button's object, which leaves the button's own image as the tap
// target.
engine::ui::Button* OfferButton(std::string name, Object* parent, Vector2 position, const std::string& copy)
{
    engine::ui::Button* button = ButtonObject(std::move(name), parent, {520, 150}, position);
    Text("Label", &button->GetObject())->SetText(copy);
    return button;
}

// The offer is one panel whose parts are placed from its own centre, 250 below the middle of the
// screen. It is built hidden, and its group has to be shown before either button can be tapped.
Ads::RewardedAdOffer* Offer(Object* parent)
{
    Object* panel = Placed("Rewarded Ad Offer", parent, {1000, 1100}, {0, -250});
    auto* offer = panel->AddComponent<Ads::RewardedAdOffer>();
    offer->frameCanvasGroup = HiddenGroup(panel);
    Picture(Stretched("Frame", panel));
    offer->star = &Rect(Placed("Star", panel, {360, 360}, {0, 330}));
    Picture(&offer->star->GetObject());
    offer->title = &Caption("Title", panel, {900, 120}, {0, 500}, "WATCH A VIDEO");
    // The shadow is the same caption as the amount, 6 units to the right and 6 down, and is made
    // first so that the amount comes after it among the children. Both start empty, and a text set
    // on one has to be set on the other too.
    offer->textShadow = &Caption("Amount Shadow", panel, {500, 180}, {6, 294}, "");
    offer->textAmount = &Caption("Amount", panel, {500, 180}, {0, 300}, "");
    offer->textBonus = &Caption("Bonus", panel, {500, 80}, {0, 160}, "BONUS");
    offer->textTokens = &Caption("Tokens", panel, {500, 80}, {0, 80}, "TOKENS");
    offer->getTokensBtn = OfferButton("Get Tokens Button", panel, {0, -150}, "GET TOKENS");
    offer->getTokensBtnRect = &Rect(&offer->getTokensBtn->GetObject());
    // The name the way on from every end screen is found by.
    offer->declineBtn = OfferButton("Decline Button", panel, {0, -350}, "NO THANKS");
    offer->declineBtnRect = &Rect(&offer->declineBtn->GetObject());
    return offer;
}

} // namespace

void LayOutInterstitialAd(AnimationSequences::InterstitialAd& screen)
{
    // The loader is the one part this layout adds; the screen's own object is its parent.
    screen.loadIconRect = LoadIcon(&screen.GetObject());
}

void LayOutRewardedAd(AnimationSequences::RewardedAd& screen,
                      AnimationSequences::CollectTokens* collectTokens)
{
    Object* root = &screen.GetObject();
    Picture(Stretched("Background", root));
    // The loader hangs on the root and not on the content, so fading the content group leaves it
    // visible.
    screen.loadIconRect = LoadIcon(root);
    Object* content = Stretched("Content", root);
    screen.contentCanvasGroup = content->AddComponent<engine::ui::CanvasGroup>();
    screen.starBanner = Banner(content);
    Object* header = Placed("Header", content, {1000, 220}, {0, 720});
    Text("Label", header)->SetText("NICE JOB!");
    screen.header = &Rect(header);
    screen.titleLabelAda = AdaLabel("Title Ada", header);
    // The provider reads the header's text each time it is asked, so the reader follows later
    // changes of the label. It holds a handle, not a pointer, and gives an empty text once the
    // label is gone.
    screen.titleLabelAda->SetTextProvider(
        [label = engine::Handle<engine::text::Label>(header->GetComponentInChildren<engine::text::Label>())]
        { return label ? label->Text() : std::string(); });
    screen.totalTokensLabel = Balance(content, {0, 520});
    // The burst shares the balance's position, so the pieces spread from around the number.
    screen.confetti = Confetti("Confetti", content, {0, 520}, 18);
    screen.rewardedAdScreen = Offer(content);
    // Stored just as the caller passes it, without a check; this layout doesn't build the collect
    // screen.
    screen.collectTokens = collectTokens;
    screen.audioClips = NamedClips<AudioController::Misc>();
}

void LayOutCollectTokens(AnimationSequences::CollectTokens& screen)
{
    Object* root = &screen.GetObject();
    Picture(Stretched("Background", root));
    for (int i = 0; i < 8; ++i)
    {
        // Two rows of four: the columns run from -390 to 390 in steps of 260, stars 0 to 3 above
        // the middle and 4 to 7 below it.
        Object* star =
            Placed("Bg Star " + std::to_string(i), root, {120, 120},
                   {static_cast<float>((i % 4) * 260 - 390), static_cast<float>(i < 4 ? 520 : -520)});
        Picture(star);
        screen.bgStars.emplace_back(&Rect(star));
    }
    screen.starBanner = Banner(root);
    Object* header = Placed("Header", root, {1000, 220}, {0, 720});
    Text("Label", header)->SetText("NICE JOB!");
    screen.header = &Rect(header);
    Object* flag = Placed("Bottom Flag", root, {1080, 260}, {0, -820});
    Picture(flag);
    screen.bottomFlag = &Rect(flag);

    Object* fancy = Stretched("Fancy Stars", root);
    screen.fancyStarsCanvasGroup = fancy->AddComponent<engine::ui::CanvasGroup>();
    // The stars are laid out in full but can't be seen until the group's alpha is raised; raycasts
    // stay off so that the screen-wide layer never takes a tap.
    screen.fancyStarsCanvasGroup->SetAlpha(0);
    screen.fancyStarsCanvasGroup->SetBlocksRaycasts(false);
    // The order is the order in the list: the middle star, which is 80 higher, then left, then
    // right.
    for (Vector2 at : {Vector2{0, 300}, Vector2{-300, 220}, Vector2{300, 220}})
    {
        Object* star = Placed("Fancy Star", fancy, {240, 240}, at);
        Picture(star);
        screen.fancyStars.emplace_back(&Rect(star));
    }
    Object* starConfetti = Placed("Star Confetti", root, {10, 10}, {0, 300});
    Picture(Placed("Sparkle", starConfetti, {400, 400}));
    // The sparkle is a child, so activating this one object brings it up with its parent.
    starConfetti->SetActive(false);
    screen.starConfetti = starConfetti;
    screen.confetti = Confetti("Confetti", root, {0, 300}, 18);

    screen.tokenLabel = Amount("Tokens Earned", root, {0, 0}, "BONUS TOKENS");
    screen.totalTokensLabel = Balance(root, {0, -400});
    // The balance has to be built before this line: its rect is dereferenced here as the coins'
    // target, and Balance has just set it.
    screen.flyingCoins = Coins(root, {0, 0}, *screen.totalTokensLabel->containerRect.Get());
    screen.audioClips = NamedClips<AudioController::Misc>();
}

void LayOutBonusTokens(AnimationSequences::BonusTokens& screen)
{
    Object* root = &screen.GetObject();
    Picture(Stretched("Background", root));
    screen.banner = Banner(root);
    screen.header = &Caption("Header", root, {1000, 220}, {0, 720}, "GIFT BOX!");
    screen.counterTitle = &Caption("Counter Title", root, {800, 100}, {0, 560}, "BONUS TOKENS");
    Object* message = Placed("Message", root, {900, 100}, {0, 460});
    // The text starts empty; the group goes on the holder, so fading it fades the text.
    Text("Label", message);
    screen.message = message->AddComponent<engine::ui::CanvasGroup>();
    screen.message->SetBlocksRaycasts(false);
    // The title stays empty because the counter title above is a caption of its own.
    screen.tokenLabel = Amount("Bonus Tokens", root, {0, 300}, "");
    screen.totalTokensLabel = Balance(root, {0, -760});

    Object* closed = Placed("Closed Box", root, {420, 420}, {0, -250});
    Picture(closed);
    closed->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
    screen.closedBox = &Rect(closed);

    // The open box has the closed one's place and size, so raising its alpha and dropping the
    // other's swaps them without a jump.
    Object* opened = Placed("Open Box", root, {420, 420}, {0, -250});
    screen.openBoxFrame = opened->AddComponent<engine::ui::CanvasGroup>();
    screen.openBoxFrame->SetAlpha(0);
    screen.openBoxFrame->SetBlocksRaycasts(false);
    Picture(Stretched("Box", opened));
    // Each entry pairs the address of a screen field with the part's name and place. The list
    // deduces a single tuple type, so a field of another type can't be added here. The lid and
    // both ribbons share a height of 230, above the box's upper edge at 210.
    for (auto [field, name, at] : {std::tuple{&screen.boxCoins, "Box Coins", Vector2{0, 120}},
                                   std::tuple{&screen.openBoxLid, "Lid", Vector2{0, 230}},
                                   std::tuple{&screen.openBoxLeftRibbon, "Left Ribbon", Vector2{-120, 230}},
                                   std::tuple{&screen.openBoxRightRibbon, "Right Ribbon", Vector2{120, 230}}})
    {
        Object* part = Placed(name, opened, {200, 140}, at);
        Picture(part);
        *field = &Rect(part);
    }
    // Both bursts and the coins start at -150, which is 100 above the middle of the box, so they
    // seem to come out of it.
    screen.coinsConfetti = Confetti("Coins Confetti", root, {0, -150}, 12);
    screen.miscConfetti = Confetti("Misc Confetti", root, {0, -150}, 18);
    screen.flyingCoins = Coins(root, {0, -150}, *screen.totalTokensLabel->containerRect.Get());
    // This screen's clips follow the daily-challenge sounds, not the Misc list of the other two;
    // the order is that of the enumeration.
    screen.audioClips = NamedClips<AudioController::DailyChallengeSounds>();
}

} // namespace Controller::SceneParts
