/*
 * Exercises the debug overlay, its buttons and its button groups by pressing buttons in code and
 * looking at what ran and whether the menu is still open. The actions push short strings into a
 * local list, so one comparison covers both which action ran and in what order things happened.
 * OpenMenu supplies a started overlay, MakeButton a single button, and MakeGroup a wired group.
 * The group fixture derives from the button fixture, so group tests can open the menu as well.
 */
#include "tests/framework/ui/UiWidgetFixture.h"

#include "framework/ui/AudioHolder.h"
#include "framework/ui/ButtonDebugTool.h"
#include "framework/ui/QorObjectLocator.h"

#include "engine/core/Template.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

#include "framework/ui/DebugMenuGroup.h"

namespace
{

using qor::Objects::DebugMenu::ButtonDebugTool;
using Calls = std::vector<std::string>;

class DebugMenuTest : public UiWidgetFixture
{
protected:
    // The debug overlay, started, with its menu open.
    qor::DebugTools* OpenMenu()
    {
        auto* tools = engine::Object::Create<engine::ui::RectTransform>("DebugTools", canvasObject)
                          ->AddComponent<qor::DebugTools>();
        // The overlay needs one frame to start before the static toggle below is used. That toggle
        // flips the state, so this helper counts on the menu being closed at this point.
        Frames(1);
        qor::Qor::DebugAPI::ToggleDebugMenu();
        EXPECT_TRUE(tools->MenuShown());
        return tools;
    }

    static ButtonDebugTool* MakeButton(engine::Object* parent)
    {
        return ButtonDebugTool::DefaultTemplate().Instantiate(parent);
    }
};

TEST_F(DebugMenuTest, AClosingButtonClosesTheMenuAndThenRunsItsAction)
{
    auto* tools = OpenMenu();
    auto* tool = MakeButton(canvasObject);
    ASSERT_NE(tool, nullptr);
    Calls calls;
    // The lambda reads the menu state at the moment it runs, so the recorded string reveals
    // whether closing came before the action. It captures tools and calls by reference, so both
    // must outlive the press.
    tool->InitializeBtn([&] { calls.push_back(tools->MenuShown() ? "action, menu open" : "action, menu closed"); },
                        "Complete Game", true);
    EXPECT_EQ(tool->btnCopy->Text(), "Complete Game");

    tool->button->Press();
    EXPECT_EQ(calls, (Calls{"action, menu closed"}));
    EXPECT_FALSE(tools->MenuShown());
}

TEST_F(DebugMenuTest, InitialisingTwiceLeavesOnlyTheSecondAction)
{
    auto* tools = OpenMenu();
    auto* tool = MakeButton(canvasObject);
    Calls calls;
    tool->InitializeBtn([&] { calls.push_back("first"); }, "First", true);
    tool->InitializeBtn([&] { calls.push_back("second"); }, "Second", false);
    // The first call added a close listener and an action listener. Had the second call appended
    // to them, the count would be three; one means the old pair was removed before the new action
    // was added.
    EXPECT_EQ(tool->button->onClick.ListenerCount(), 1);
    tool->button->Press();
    EXPECT_EQ(calls, (Calls{"second"}));
    EXPECT_TRUE(tools->MenuShown()); // the close-menu listener went with the first initialisation
    EXPECT_EQ(tool->btnCopy->Text(), "Second");
}

TEST_F(DebugMenuTest, AButtonWithoutActionOrParts)
{
    auto* tools = OpenMenu();
    auto* tool = MakeButton(canvasObject);
    tool->InitializeBtn(nullptr, "Close Only", true); // an empty action adds no listener
    EXPECT_EQ(tool->button->onClick.ListenerCount(), 1);
    tool->button->Press();
    EXPECT_FALSE(tools->MenuShown());

    // Without the debug overlay the close step does nothing and the action still runs.
    tools->GetObject().Destroy();
    // The frame lets the destruction take effect before the next press. The tools pointer must not
    // be used from here on.
    Frames(1);
    bool ran = false;
    tool->InitializeBtn([&] { ran = true; }, "Run", true);
    // The earlier close-only listener was replaced by this initialisation, so the press meets a
    // close step that has no overlay to act on, followed by the action.
    tool->button->Press();
    EXPECT_TRUE(ran);

    // This component is added by hand, not made from the template, so it has no button and no
    // label wired. The check is simply that the call returns.
    auto* bare = engine::Object::Create("Bare")->AddComponent<ButtonDebugTool>();
    bare->InitializeBtn([] {}, "Nothing to show it on", true);
}

TEST_F(DebugMenuTest, HoldersKeepWhatTheSceneGivesThem)
{
    auto* holder = engine::Object::Create("Screen")->AddComponent<qor::Objects::Controllers::AudioHolder>();
    EXPECT_TRUE(holder->audioClips.empty());
    auto* locator = engine::Object::Create("Locator")->AddComponent<qor::Utils::QorObjectLocator>();
    locator->qorObjects.emplace_back(canvasObject);
    EXPECT_EQ(locator->qorObjects[0].Get(), canvasObject);
}

using qor::Objects::DebugMenu::DebugMenuGroup;

class DebugMenuGroupTest : public DebugMenuTest
{
protected:
    // A group laid out as in the menu: header label, content area, button template.
    DebugMenuGroup* MakeGroup()
    {
        auto& root = MakeRect("Group");
        auto* group = root.GetObject().AddComponent<DebugMenuGroup>();
        // The wiring is assigned straight after the component is added and before any frame runs,
        // so the group's first frame already finds its parts.
        group->headerCopy = MakeRect("Header", &root.GetObject()).GetObject().AddComponent<engine::text::Label>();
        group->content = &MakeRect("Content", &root.GetObject());
        group->btnTemplate = ButtonDebugTool::DefaultTemplate();
        return group;
    }
};

TEST_F(DebugMenuGroupTest, ShowsItselfOnItsFirstFrameUnlessHiddenBefore)
{
    auto* shown = MakeGroup();
    auto* hidden = MakeGroup();
    hidden->SetActive(false); // the game hides its mode groups right after creating them
    // Just the first group gets its first frame here. The other one's object is inactive, so its
    // first frame waits until it is activated further down.
    Frames(1);
    EXPECT_TRUE(shown->Active());
    EXPECT_TRUE(shown->GetObject().ActiveSelf());
    // The group's own answer and the object's active flag are checked together because they have
    // to agree after both ways of changing visibility.
    EXPECT_FALSE(hidden->Active());
    EXPECT_FALSE(hidden->GetObject().ActiveSelf());

    shown->SetActive(false);
    EXPECT_FALSE(shown->Active());
    EXPECT_FALSE(shown->GetObject().ActiveSelf());
    hidden->SetActive(true);
    Frames(1); // its late first frame shows it, as asked
    EXPECT_TRUE(hidden->Active());
}

TEST_F(DebugMenuGroupTest, NameGoesToTheHeader)
{
    auto* group = MakeGroup();
    group->SetName("Level Game");
    EXPECT_EQ(group->Name(), "Level Game");
    EXPECT_EQ(group->headerCopy->Text(), "Level Game");
}

TEST_F(DebugMenuGroupTest, ButtonsGoIntoTheContentInCallOrderAndCloseTheMenuFirst)
{
    auto* tools = OpenMenu();
    auto* group = MakeGroup();
    Frames(1);
    Calls calls;
    group->CreateButtonTool([&] { calls.push_back(tools->MenuShown() ? "word, open" : "word, closed"); },
                            "Complete Word", false);
    group->CreateButtonTool([&] { calls.push_back(tools->MenuShown() ? "game, open" : "game, closed"); },
                            "Complete Game", true);

    engine::Object& content = group->content->GetObject();
    ASSERT_EQ(content.ChildCount(), 2);
    EXPECT_EQ(content.GetChild(0)->GetComponent<ButtonDebugTool>()->btnCopy->Text(), "Complete Word");
    EXPECT_EQ(content.GetChild(1)->GetComponent<ButtonDebugTool>()->btnCopy->Text(), "Complete Game");
    ASSERT_EQ(group->Buttons().size(), 2u);

    // The order of the clicks matters. Button 0 does not close the menu and so records "word,
    // open"; button 1 closes it first and records "game, closed". Swapped, the word button would
    // find the menu already closed.
    group->ClickButton(0);
    group->ClickButton(1);
    group->ClickButton(2); // out of range: nothing
    EXPECT_EQ(calls, (Calls{"word, open", "game, closed"}));
    EXPECT_FALSE(tools->MenuShown());

    // A hidden group's buttons cannot be tapped.
    group->SetActive(false);
    group->ClickButton(0);
    // Still two entries: a tap that got through the hidden group would have added a third.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DebugMenuGroupTest, AGroupWithoutSceneWiringStillMakesButtons)
{
    auto* group = engine::Object::Create<engine::ui::RectTransform>("Bare", canvasObject)->AddComponent<DebugMenuGroup>();
    group->SetName("Speed Round");
    bool ran = false;
    ASSERT_NE(group->CreateButtonTool([&] { ran = true; }, "Toggle Speed Round Load", false), nullptr);
    // With no content area set, the new button becomes a child of the group's own object. With no
    // button template set, a button is still made.
    EXPECT_EQ(group->GetObject().ChildCount(), 1);
    group->ClickButton(0);
    EXPECT_TRUE(ran);

    // A template that makes no button tool yields none.
    group->btnTemplate = engine::Template<ButtonDebugTool>("Empty", [](engine::Object&) {});
    EXPECT_EQ(group->CreateButtonTool([] {}, "Lost", false), nullptr);
    // The failed creation leaves no null entry in the list, so the count stays at 1 and the
    // indices that ClickButton takes remain valid.
    EXPECT_EQ(group->Buttons().size(), 1u);
}

TEST_F(DebugMenuGroupTest, TheOverlayBuildsItsGroupsFromThisGroup)
{
    auto* tools = OpenMenu();
    Calls calls;
    // The arguments are the action, the button's text, the group's name and whether to close the
    // menu. The test adds no group itself, so the one found below came from the overlay.
    qor::Qor::DebugAPI::CreateButtonTool([&] { calls.push_back("skip"); }, "Skip Round", "Speed Round", true);
    DebugMenuGroup* group = tools->GetGroupByName("Speed Round", false);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->Buttons().size(), 1u);
    group->ClickButton(0);
    EXPECT_EQ(calls, (Calls{"skip"}));
    EXPECT_FALSE(tools->MenuShown());
}

} // namespace
