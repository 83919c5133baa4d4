/*
 * Tests the utility button that the navigation bar keeps in two rows, logged in and logged out,
 * and drives together. Showing or hiding switches input at once but moves the alpha over time, so
 * the tests advance time with Step to follow the fade. A tap runs the game's action and then the
 * bar's clean-up; a controller used without the bar has to cope with whichever of these it was
 * given.
 */
#include "tests/framework/navigation/NavigationBarFixture.h"

#include "framework/navigation/UniNavUtilityButtonController.h"

#include "engine/access/AccessibleButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

using qor::Objects::Controllers::UniNav::UniNavUtilityButtonController;
using L = qor::Qor::UserRegLevels;

namespace
{

class UtilityButton : public NavigationBarFixture
{
protected:
    // Taps reach it and the screen reader reads it.
    static bool TakesInput(const UniNavUtilityButtonController& utility)
    {
        // A false result means that at least one of the three is off, not that each of them is.
        return utility.buttonCanvasGroup->Interactable() && utility.buttonCanvasGroup->BlocksRaycasts() &&
               utility.button->GetObject().GetComponent<engine::access::AccessibleButton>()->Enabled();
    }
};

TEST_F(UtilityButton, BothRowsStartHiddenAndShowAndHideFadeOverATenthOfASecond)
{
    MakeBar();
    for (const auto* utility : {bar->loggedInUtilityButton.Get(), bar->loggedOutUtilityButton.Get()})
    {
        ASSERT_NE(utility, nullptr);
        EXPECT_EQ(utility->buttonCanvasGroup->Alpha(), 0.0f);
        EXPECT_FALSE(TakesInput(*utility));
    }
    qor::Qor::ShowUtilityButton();
    // No time has passed yet: input must be on from the start of the fade, not from its end.
    EXPECT_TRUE(TakesInput(*bar->loggedInUtilityButton));
    // Half of the tenth of a second, so a linear fade stands near 0.5; the limits leave room
    // around it.
    Step(0.05);
    const float halfway = bar->loggedOutUtilityButton->buttonCanvasGroup->Alpha();
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f); // linear
    // 0.05 and 0.06 make 0.11 seconds, just past the end, so the alpha is exactly 1.
    Step(0.06);
    EXPECT_EQ(bar->loggedInUtilityButton->buttonCanvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(bar->loggedOutUtilityButton->buttonCanvasGroup->Alpha(), 1.0f);

    // A hide right after a show ends hidden.
    qor::Qor::ShowUtilityButton();
    qor::Qor::HideUtilityButton();
    EXPECT_FALSE(TakesInput(*bar->loggedOutUtilityButton));
    Step(0.2);
    EXPECT_EQ(bar->loggedInUtilityButton->buttonCanvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(bar->loggedInUtilityButton->Shown());
}

TEST_F(UtilityButton, InitSetsBothRowsAndATapRunsTheGameActionThenTheBarsCleanUp)
{
    MakeBar();
    SignIn(L::Guest);
    Run(bar->LoadInterface(true));
    Calls calls;
    // The back action makes the bar's clean-up visible: the tap runs it after the game's.
    bar->ShowBackBtn([&] { calls.push_back("back"); });
    auto sprite = engine::ui::Sprite::Create("Hint", engine::Vector2{64, 64});
    qor::Qor::InitUtilityButton([&] { calls.push_back("game"); }, sprite, "Get hints");
    for (const auto* utility : {bar->loggedInUtilityButton.Get(), bar->loggedOutUtilityButton.Get()})
    {
        EXPECT_EQ(utility->buttonBg->GetSprite(), sprite);
        EXPECT_EQ(utility->button->GetObject().GetComponent<engine::access::AccessibleButton>()->Text(), "Get hints");
        EXPECT_TRUE(TakesInput(*utility)); // InitButton shows the button
    }
    Press(bar->loggedOutUtilityButton->button);
    EXPECT_EQ(calls, (Calls{"game", "back"}));
    EXPECT_EQ(bar->hamburgerButtonGroup->Alpha(), 1.0f); // the hamburger is back

    // Initialising again replaces the action; without one the clean-up still runs.
    calls.clear();
    bar->InitUtilityButton(nullptr, nullptr, "");
    // One listener after two initialisations: the second replaces the first, or "game" would run
    // again.
    EXPECT_EQ(bar->loggedOutUtilityButton->button->onClick.ListenerCount(), 1);
    Press(bar->loggedOutUtilityButton->button);
    EXPECT_EQ(calls, (Calls{"back"}));
}

TEST_F(UtilityButton, AControllerWithoutTheBarRunsOnlyTheGivenActions)
{
    // Built by hand with a button alone: no canvas group, image or accessible button is assigned,
    // so init, press and hide must do without them.
    auto* object = engine::Object::Create<engine::ui::RectTransform>("Utility");
    auto* utility = object->AddComponent<UniNavUtilityButtonController>();
    utility->button = object->AddComponent<engine::ui::Button>();
    int closes = 0;
    utility->InitButton(nullptr, [&] { ++closes; }, nullptr, "Hints");
    utility->button->Press();
    utility->InitButton(nullptr, nullptr, nullptr, "Hints"); // no parts, no actions: nothing to run
    utility->button->Press();
    utility->HideButton();
    // Still 1 after two presses, because the second InitButton took the close action away.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(utility->Shown());
}

} // namespace
