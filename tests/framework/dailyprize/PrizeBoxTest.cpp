/*
 * Tests the boxes that present a drawing's winner, first one at a time and then as the
 * more-winners list of a whole screen. Single boxes are fed contests made in code and read back
 * through their labels, pictures and spoken text. The list tests sign in, serve a manifest from a
 * fake endpoint and let the screen refresh, so the boxes come out of the same path that fills them
 * on screen. The fixture's shared configuration decides the featured prize and the filler
 * drawings, and has to be set before the box or refresh that reads it.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/core/QorDataManager.h"
#include "framework/dailyprize/PrizeBoxView.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/ui/Gradient.h"
#include "framework/ui/VerticalGradientEffect.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/image/Texture.h"
#include "engine/json/Record.h"

namespace
{

using qor::PrizeBoxView;
using qor::Responses::Contest;
using qor::Responses::Winner;
using Gradient = qor::Utils::VerticalGradientEffect;

// The drawing falls on December 20 and the winner's selection on December 21, so a date label
// shows which of the two it was filled from. City and state are empty unless a test is about the
// location.
Contest MakeContest(const std::string& first, const std::string& last, const std::string& city = "",
                    const std::string& state = "")
{
    Contest contest;
    contest.drawing_time = "2026-12-20T20:00:00";
    contest.prize = qor::Responses::Prize{};
    contest.prize->prize_name = "Smart TV";
    Winner winner;
    winner.first_name = first;
    winner.last_name = last;
    winner.city = city;
    winner.state = state;
    winner.date_selected = "2026-12-21T10:00:00";
    contest.winner = winner;
    return contest;
}

class PrizeBoxTest : public DailyPrizeFixture
{
protected:
    // Every test gets a fresh configuration with its parameters already created, since the tests
    // write to app_params without checking for it.
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace();
        qor::Uninav::ConfigResponse = config;
    }
    // The gradient effect sits on the same object as the picture, where both the view's result and
    // the tests' checks find it.
    engine::ui::Image* GradientPicture(const char* name, engine::Object* parent)
    {
        engine::ui::Image* image = Picture(name, parent);
        image->GetObject().AddComponent<Gradient>();
        return image;
    }
    PrizeBoxView* MakeBox()
    {
        engine::Object* object = Node("Prize Box", nullptr);
        // The object stays off while its parts are attached, so the view comes alive with these
        // references set, and the frame after switching on lets it start.
        object->SetActive(false);
        auto* box = object->AddComponent<PrizeBoxView>();
        box->background = Picture("Background", object);
        box->pendingGradient = GradientPicture("Pending", object);
        box->pendingUpperGradient = GradientPicture("Pending Upper", object);
        box->pendingLowerGradient = GradientPicture("Pending Lower", object);
        box->customPendingImage = Picture("Custom Pending", object);
        box->dateLabel = Text("Date", object);
        box->nameLabel = Text("Name", object);
        box->locationLabel = Text("Location", object);
        box->pendingLabel = Text("Pending Label", object);
        box->prizeLabel = Text("Prize", object);
        box->entriesLabel = Text("Entries", object);
        box->gwyNumberLabel = Text("GWY", object);
        box->boxAspectRatioFitter = object->AddComponent<engine::ui::AspectRatioFitter>();
        box->prizeAspectRatioFitter = Node("Picture Fitter", object)->AddComponent<engine::ui::AspectRatioFitter>();
        box->prizeImage = Node("Picture", object)->AddComponent<engine::ui::RawImage>();
        // This is the picture's own transform, so the slide checks read what happens to the
        // picture and not to the box around it.
        box->prizeImageTransform = &box->prizeImage->GetObject().TransformAs<engine::ui::RectTransform>();
        box->accessibleLabel = object->AddComponent<engine::access::AccessibleLabel>();
        object->SetActive(true);
        Frames(1);
        return box;
    }
    static bool On(const engine::Handle<engine::text::Label>& l) { return l->GetObject().ActiveSelf(); }
    static bool On(const engine::Handle<engine::ui::Image>& i) { return i->GetObject().ActiveSelf(); }

    // The weekly prize's screen with a more-winners list, after its refreshes; null when they did not
    // settle.
    engine::Object* ShowMoreWinnersList()
    {
        // The sign-in, the featured prize and the fake status come before the screen is built,
        // because the screen begins a refresh by itself.
        SignIn(Levels::FULL_REG_GOLD);
        config->featured_prize = "weeklyprize";
        fake.DailyPrize().SetStatus(qor::testsupport::FakeDailyPrizeEndpoints::StatusWithManifest());
        BuildScreen();
        engine::Object* list = Node("More Winners", &prize->GetObject());
        prize->moreWinnersContainer = &list->GetTransform();
        // The template's box has only the labels, the picture and the spoken label. Its
        // backgrounds, gradients and fitters stay unset, and the list is filled without them.
        prize->moreWinnersPrizeBox = engine::Template<PrizeBoxView>::WithTransform<engine::ui::RectTransform>(
            "Prize Box",
            [](engine::Object& object)
            {
                auto* box = object.AddComponent<PrizeBoxView>();
                box->dateLabel = Text("Date", &object);
                box->nameLabel = Text("Name", &object);
                box->locationLabel = Text("Location", &object);
                box->pendingLabel = Text("Pending Label", &object);
                box->prizeLabel = Text("Prize", &object);
                box->entriesLabel = Text("Entries", &object);
                box->gwyNumberLabel = Text("GWY", &object);
                box->prizeImage = Node("Picture", &object)->AddComponent<engine::ui::RawImage>();
                box->accessibleLabel = object.AddComponent<engine::access::AccessibleLabel>();
            });
        // The screen's own first refresh, then one more.
        if (!Settle() || !Run(prize->RefreshDailyPrize()) || !Settle())
            return nullptr;
        return list;
    }

    // Gives the prize names in the order the screen holds its boxes, so one comparison covers both
    // content and order.
    std::vector<std::string> BoxPrizes() const
    {
        std::vector<std::string> names;
        for (const auto& made : prize->moreWinnersTransforms)
            names.push_back(made->GetComponent<PrizeBoxView>()->prizeLabel->Text());
        return names;
    }

    // Shared with Uninav::ConfigResponse, so a change made here during a test is seen by the next
    // read without setting it again.
    std::shared_ptr<qor::Responses::GetAppServicesConfigResponse> config;
};

TEST_F(PrizeBoxTest, AnAnnouncedWinnerShowsNameLocationGiveawayAndPicture)
{
    PrizeBoxView* box = MakeBox();
    // The city carries a trailing space on purpose: it must be gone before the comma in "Austin,
    // TX".
    Contest contest = MakeContest("Jane", "D", "Austin ", "TX");
    contest.winner->give_away = "1234";
    // 300 by 150 gives the picture an aspect ratio of 2, while the box around it keeps its normal
    // one.
    auto texture = std::make_shared<engine::Texture>(300, 150);
    box->SetPreviousWinnerData(contest, texture);

    EXPECT_EQ(box->nameLabel->Text(), "Jane D.");
    EXPECT_TRUE(On(box->locationLabel));
    EXPECT_EQ(box->locationLabel->Text(), "Austin, TX");
    EXPECT_TRUE(On(box->gwyNumberLabel));
    EXPECT_EQ(box->gwyNumberLabel->Text(), "GWY: 1234");
    // An announced winner is dated by the selection on December 21, not by the drawing the day
    // before.
    EXPECT_EQ(box->dateLabel->Text(), "Monday, December 21, 2026");
    EXPECT_EQ(box->prizeLabel->Text(), "Smart TV");
    EXPECT_FLOAT_EQ(box->prizeAspectRatioFitter->AspectRatio(), 2.0f);
    EXPECT_FLOAT_EQ(box->boxAspectRatioFitter->AspectRatio(), PrizeBoxView::NormalAspectRatio);
    EXPECT_TRUE(On(box->background));
    EXPECT_FALSE(On(box->pendingGradient));
    EXPECT_EQ(box->AccessibleText(), "Jane D. won a Smart TV");
    EXPECT_EQ(box->accessibleLabel->Text(), "Jane D. won a Smart TV");
}

TEST_F(PrizeBoxTest, PendingWinnersAndTheDeliveryCopy)
{
    // The "announced soon" wording and an empty first name both mean pending, and the flag
    // overrides a real name such as "Jane". The delivery wording is no pending winner: it is known
    // in either case and shown as written, without the last initial that an ordinary name gets.
    const struct
    {
        const char* first;
        bool pendingFlag;
        bool pending;
        const char* name;
    } cases[] = {
        {"winner announced SOON", false, true, "Drawing In Progress"},
        {"", false, true, "Drawing In Progress"},
        {"Jane", true, true, "Drawing In Progress"},
        {"Vellicade Delivery In Progress", false, false, "Vellicade Delivery In Progress"},
        {"vellicade delivery in progress", false, false, "vellicade delivery in progress"},
    };
    for (const auto& c : cases)
    {
        // A new box for each case keeps pictures and labels switched by the one before from hiding
        // a mistake.
        PrizeBoxView* box = MakeBox();
        Contest contest = MakeContest(c.first, "D");
        contest.winner->pending = c.pendingFlag;
        box->SetPreviousWinnerData(contest, nullptr);
        EXPECT_EQ(box->nameLabel->Text(), c.name) << c.first;
        EXPECT_EQ(PrizeBoxView::IsPendingWinner(contest), c.pending) << c.first;
        if (c.pending)
        {
            EXPECT_EQ(box->AccessiblePrefix(), "Drawing In Progress");
            EXPECT_TRUE(On(box->pendingGradient)) << c.first;
            // A pending winner has no selection to show, so the date is that of the drawing,
            // December 20, even though the contest has a selection date as well.
            EXPECT_EQ(box->dateLabel->Text(), "Sunday, December 20, 2026") << c.first;
        }
    }
}

TEST_F(PrizeBoxTest, TheSkinGradientSplitsAtItsMidpointWithThreeKeys)
{
    PrizeBoxView* box = MakeBox();
    // Two keys need only the single picture, whose top and bottom take the first and last colour.
    qor::Skins::Gradient two;
    two.colorKeys = {{{engine::Color(1, 0, 0, 1)}, 0}, {{engine::Color(0, 0, 1, 1)}, 1}};
    box->SetPendingWinnerBackgroundGradient(two);
    EXPECT_TRUE(On(box->pendingGradient));
    EXPECT_FALSE(On(box->pendingUpperGradient));
    EXPECT_FALSE(On(box->pendingLowerGradient));
    EXPECT_EQ(box->pendingGradient->GetComponent<Gradient>()->TopColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(box->pendingGradient->GetComponent<Gradient>()->BottomColor(), engine::Color(0, 0, 1, 1));

    qor::Skins::Gradient three;
    // The midpoint 0.5 lies halfway between the keys at 0.25 and 0.75, so its colour is half green
    // and half blue: (0, 0.5, 0.5). The upper picture runs from red to that colour and the lower
    // one from it to blue, so they meet without a seam. Green itself, at 0.25, is not used as an
    // end colour.
    three.colorKeys = {{{engine::Color(1, 0, 0, 1)}, 0}, {{engine::Color(0, 1, 0, 1)}, 0.25f},
                       {{engine::Color(0, 0, 1, 1)}, 0.75f}};
    box->SetPendingWinnerBackgroundGradient(three);
    EXPECT_FALSE(On(box->pendingGradient));
    EXPECT_TRUE(On(box->pendingUpperGradient));
    EXPECT_TRUE(On(box->pendingLowerGradient));
    const engine::Color mid(0, 0.5f, 0.5f, 1);
    const auto* upper = box->pendingUpperGradient->GetComponent<Gradient>();
    const auto* lower = box->pendingLowerGradient->GetComponent<Gradient>();
    EXPECT_EQ(upper->TopColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(upper->BottomColor(), mid);
    EXPECT_EQ(lower->TopColor(), mid);
    EXPECT_EQ(lower->BottomColor(), engine::Color(0, 0, 1, 1));
}

TEST_F(PrizeBoxTest, TheMostRecentBoxTitleFollowsTheFeaturedPrize)
{
    // Daily and weekly prizes have their own title; the monthly one gets the general "Most Recent
    // Winner".
    const struct
    {
        const char* featured;
        const char* spoken;
    } cases[] = {{"dailyprize", "Yesterday Jane D. won a Smart TV"},
                 {"weeklyprize", "Last Week Jane D. won a Smart TV"},
                 {"monthlyprize", "Most Recent Winner Jane D. won a Smart TV"}};
    for (const auto& c : cases)
    {
        config->featured_prize = c.featured;
        PrizeBoxView* box = MakeBox();
        // No status is set, so the box is of the kind it starts as. It is handed 7 entries but
        // keeps the entries label off.
        box->SetData(MakeContest("Jane", "D"), 7, nullptr);
        EXPECT_EQ(box->AccessibleText(), c.spoken);
        EXPECT_FALSE(On(box->entriesLabel));
        EXPECT_TRUE(On(box->dateLabel));
    }
}

TEST_F(PrizeBoxTest, ProgressAndCurrentBoxes)
{
    PrizeBoxView* box = MakeBox();
    box->SetStatus(PrizeBoxView::PrizeBox::Progress);
    Contest contest = MakeContest("Jane", "D");
    box->SetData(contest, 7, nullptr);
    // The 7 entries count only when the stored draw date is this contest's. Nothing has been
    // stored for it yet, so the box shows 0.
    EXPECT_EQ(box->entriesLabel->Text(), "0 ENTRIES");
    EXPECT_EQ(box->dateLabel->Text(), "DRAWING IN PROGRESS...");
    EXPECT_FALSE(On(box->nameLabel));
    // Storing the contest's own drawing time makes the two match, and the same call now shows 7.
    qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache.contestDrawDate = contest.drawing_time;
    box->SetData(contest, 7, nullptr);
    EXPECT_EQ(box->entriesLabel->Text(), "7 ENTRIES");

    box->SetStatus(PrizeBoxView::PrizeBox::Current);
    // Without a first name the box falls back to the pending label. The drawing time cannot be
    // read and the selection date is emptied, so there is no date left and its label is switched
    // off.
    contest.winner->first_name.clear();
    contest.drawing_time = "not a date";
    contest.winner->date_selected.clear();
    box->SetData(contest, 7, nullptr);
    EXPECT_FALSE(On(box->nameLabel));
    EXPECT_TRUE(On(box->pendingLabel));
    EXPECT_EQ(box->pendingLabel->Text(), "Drawing In Progress");
    EXPECT_FALSE(On(box->dateLabel));
}

TEST_F(PrizeBoxTest, SlidingOpenBringsThePictureBackHome)
{
    PrizeBoxView* box = MakeBox();
    // Closing takes effect at once, with no time passed before the check, whereas opening is
    // animated and gets two seconds to finish.
    box->SlideClose();
    EXPECT_EQ(box->prizeImageTransform->LocalScale(), engine::Vector3(0, 0, 0));
    box->SlideOpen();
    Advance(2);
    EXPECT_EQ(box->prizeImageTransform->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_NEAR(box->prizeImageTransform->LocalPosition().x, 0, 1e-4f);
}

TEST_F(PrizeBoxTest, TheManifestsEarlierDrawingsFillTheMoreWinnersListInOrder)
{
    engine::Object* list = ShowMoreWinnersList();
    ASSERT_TRUE(list);

    // A second refresh replaces the boxes instead of adding more.
    ASSERT_EQ(list->ChildCount(), 3);
    std::vector<PrizeBoxView*> boxes;
    for (const auto& made : prize->moreWinnersTransforms)
        boxes.push_back(made->GetComponent<PrizeBoxView>());
    // The boxes are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->prizeLabel->Text(), "Old Prize");
    EXPECT_EQ(boxes[0]->nameLabel->Text(), "Jane D.");
    EXPECT_EQ(boxes[0]->locationLabel->Text(), "Austin, TX");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // prefix begins with "Last Week", the weekly prize's title.
    EXPECT_EQ(boxes[0]->AccessiblePrefix().rfind("Last Week", 0), 0u) << boxes[0]->AccessiblePrefix();
    EXPECT_TRUE(boxes[0]->prizeImage->GetTexture());
    EXPECT_EQ(boxes[1]->prizeLabel->Text(), "Pending Prize");
    EXPECT_EQ(boxes[1]->nameLabel->Text(), "Drawing In Progress");
    EXPECT_EQ(boxes[2]->prizeLabel->Text(), "Delivered Prize");
    EXPECT_EQ(boxes[2]->nameLabel->Text(), "Vellicade Delivery In Progress");
    EXPECT_TRUE(boxes[2]->prizeImage->GetTexture()); // its own picture, downloaded for it
    EXPECT_TRUE(qor::DailyPrize::previousPrizeTexture);
}

// A list shorter than the filler count gets the configuration's own drawings, newest first and all
// of them (the count is no cap), except one of the previous drawing's date.
TEST_F(PrizeBoxTest, AShortMoreWinnersListIsFilledFromTheConfiguration)
{
    // Builds a contest by parsing JSON, with the given date used for both the date and a drawing
    // time at 21:00. The parse is checked with EXPECT because the lambda returns a value, which
    // ASSERT does not allow.
    const auto filler = [](const std::string& date, const std::string& name)
    {
        qor::Responses::Contest contest;
        EXPECT_TRUE(engine::json::FromJson(R"({"date":")" + date + R"(","drawing_time":")" + date +
                                               R"(T21:00:00","prize":{"prize_name":")" + name +
                                               R"(","prize_value":"1.00","prize_detail":"d",)"
                                               R"("prize_main_image":"prizes/images/Old-Prize.png",)"
                                               R"("prize_thumbnail":"t"}})",
                                           contest));
        return contest;
    };
    // The drawings are listed out of order so that the sorting shows: March 20, March 1 and
    // February 1 are expected, and April 30 drops out for sharing the previous drawing's date.
    config->app_params->contest = std::vector<qor::Responses::Contest>{
        filler("2024-03-01", "Oldest Filler"), filler("2024-04-30", "Same Day As The Previous"),
        filler("2024-03-20", "Newer Filler"), filler("2024-02-01", "Older Filler")};

    // The manifest has two drawings before the previous one: fewer than four.
    config->app_params->fillerWinnerCount = 4;
    // The manifest's three boxes come first and three fillers follow, six in all, although the
    // count is 4.
    ASSERT_TRUE(ShowMoreWinnersList());
    EXPECT_EQ(BoxPrizes(), (std::vector<std::string>{"Old Prize", "Pending Prize", "Delivered Prize",
                                                     "Newer Filler", "Oldest Filler", "Older Filler"}));
    // All four drawings are kept here, the one with the repeated date included; it is missing only
    // from the boxes.
    EXPECT_EQ(prize->fillerContestData.size(), 4u);

    // Two earlier drawings are not fewer than two: no filling.
    config->app_params->fillerWinnerCount = 2;
    // The screen is already up, so a refresh is enough to apply the new count, and the fillers
    // from the earlier refresh have to go.
    ASSERT_TRUE(Run(prize->RefreshDailyPrize()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoxPrizes(), (std::vector<std::string>{"Old Prize", "Pending Prize", "Delivered Prize"}));
}

} // namespace
