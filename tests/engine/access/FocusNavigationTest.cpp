/*
 * Drives the screen reader's focus with swipes, taps, double taps, the back gesture and direct
 * selection, and checks where focus lands, what is spoken and which events fire. The tests build
 * small scenes of accessible elements, loose or under group roots, then read the outcome from
 * CurrentFocus, SpokenLog and event handlers. The reader is one shared instance, so SetUp resets
 * the runtime and enables the reader before a test adds its elements. Focus carries over from step
 * to step within a test, so many expected names depend on where the previous step stopped.
 */
#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/AccessibleSlider.h"
#include "engine/access/AccessibleToggle.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Object;
using engine::Runtime;
using namespace engine::access;

namespace
{

class FocusNavigationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset also turns the shared reader off, so enabling it has to come second.
        Runtime::Reset();
        reader.SetEnabled(true);
    }

    // The element's text is also the name of its object, so expected lists can use the names
    // directly. A null parent leaves the element outside the groups that a test makes.
    template <class T = AccessibleLabel> T* Add(Object* parent, const std::string& name, int order = 0)
    {
        auto* e = Object::Create(name, parent)->AddComponent<T>();
        e->SetText(name);
        e->manualPositionOrder = order;
        return e;
    }
    AccessibleGroupRoot* Group(const std::string& name, int priority = 0)
    {
        auto* g = Object::Create(name)->AddComponent<AccessibleGroupRoot>();
        g->traversalPriority = priority;
        return g;
    }
    static std::string Name(AccessibleElement* e) { return e ? e->Text() : "<none>"; }
    // Swipes `count` times and names every element landed on.
    std::vector<std::string> Swipes(int count, bool forward = true)
    {
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i)
        {
            forward ? reader.Next() : reader.Previous();
            // Recorded even when a swipe moves nothing, so the list has `count` entries in any
            // case.
            seen.push_back(Name(reader.CurrentFocus()));
        }
        return seen;
    }

    ScreenReader& reader = ScreenReader::Instance();
};

// The letter wheel's layout: the word display 0, the letters 10.., the submit button after them,
// created in another order than they are read, plus a hidden letter.
TEST_F(FocusNavigationTest, ManualOrderThenHierarchyOrderSkippingInactive)
{
    auto* wheel = Group("wheel");
    Add<AccessibleButton>(&wheel->GetObject(), "submit", 13);
    Add(&wheel->GetObject(), "c", 12);
    auto* hidden = Add(&wheel->GetObject(), "x", 11);
    Add(&wheel->GetObject(), "a", 10);
    Add(&wheel->GetObject(), "b", 10); // same order as "a": hierarchy order decides
    Add<AccessibleButton>(&wheel->GetObject(), "display", 0);
    hidden->GetObject().SetActive(false);

    // With no focus yet, the first swipe lands on display at order 0. The sixth goes past submit,
    // last at 13, and wraps round to display. The inactive x would otherwise come between b at 10
    // and c at 12.
    EXPECT_EQ(Swipes(6), (std::vector<std::string>{"display", "a", "b", "c", "submit", "display"}));
    // Focus is on display here, so a backward swipe wraps to submit and the next one reaches c.
    EXPECT_EQ(Swipes(2, false), (std::vector<std::string>{"submit", "c"}));

    // A shuffle renumbers the letters; the new order applies at once.
    hidden->GetObject().SetActive(true);
    // Order 1 puts x between display at 0 and the letters from 10 on.
    hidden->manualPositionOrder = 1;
    wheel->RecalculateOrder();
    // Focus was left on c; without a focus the next swipe starts from the first element again.
    reader.ClearFocus();
    EXPECT_EQ(Swipes(2), (std::vector<std::string>{"display", "x"}));
}

TEST_F(FocusNavigationTest, GroupsByPriorityAndSwitchedOffGroupsAreSkipped)
{
    auto* low = Group("low", 0);
    auto* high = Group("high", 5);
    auto* off = Group("off", 9);
    Add(&low->GetObject(), "low1", 1);
    Add(&low->GetObject(), "low0", 0);
    Add(&high->GetObject(), "high0");
    Add(&off->GetObject(), "hidden");
    off->SetEnabled(false);
    Add(nullptr, "loose");

    // Priority 5 comes first, then the loose element, then the group of priority 0, although loose
    // was created last. Within low the manual order reverses the creation order. The group with
    // priority 9 would lead if it were switched on.
    EXPECT_EQ(Swipes(5), (std::vector<std::string>{"high0", "loose", "low0", "low1", "high0"}));

    // Switching the focused element's group off drops the focus.
    reader.SelectElement(high->Elements().front());
    high->SetEnabled(false);
    EXPECT_EQ(reader.CurrentFocus(), nullptr);
    // Even code can't select an element whose group is switched off.
    EXPECT_FALSE(reader.SelectElement(Add(&high->GetObject(), "late")));
}

TEST_F(FocusNavigationTest, StartItemsAndClosedGroups)
{
    auto* dialog = Group("dialog");
    Add(&dialog->GetObject(), "title", 0);
    auto* ok = Add<AccessibleButton>(&dialog->GetObject(), "ok", 1);
    Add(&dialog->GetObject(), "cancel", 2);
    dialog->startElement = ok;

    // The start item decides where a swipe without focus lands: on ok, although title has the
    // lower order.
    reader.SetStartItem(ok);
    reader.Next();
    EXPECT_EQ(reader.CurrentFocus(), ok);
    reader.Next();
    // The second swipe went on to cancel; this brings focus back to the start element of the
    // dialog.
    reader.ResetCurrentContainerFocus();
    EXPECT_EQ(reader.CurrentFocus(), ok);

    // A closed group is one stop, at its start element.
    auto* other = Add(nullptr, "outside");
    dialog->allowFocusOnSubElements = false;
    reader.ClearFocus();
    // With the start item cleared, the first swipe begins at the top of the order, where the loose
    // element precedes the dialog of priority 0.
    reader.SetStartItem(nullptr);
    EXPECT_EQ(Swipes(3), (std::vector<std::string>{"outside", "ok", "outside"}));
    EXPECT_TRUE(reader.SelectElement(dialog->Elements().back())); // code still reaches inside
    EXPECT_EQ(Name(reader.CurrentFocus()), "cancel");
    // A swipe from inside the closed group leaves it and wraps to the other stop.
    reader.Next();
    EXPECT_EQ(reader.CurrentFocus(), other);
}

TEST_F(FocusNavigationTest, FocusEventsAnnouncementAndLoss)
{
    auto* play = Add<AccessibleButton>(nullptr, "Play");
    auto* label = Add(nullptr, "Score", 1);
    std::vector<std::string> seen;
    // The handler calls Text on the old element too, so a destroyed element must still be readable
    // while its loss is reported.
    reader.focusChanged +=
        [&](AccessibleElement* from, AccessibleElement* to) { seen.push_back(Name(from) + "->" + Name(to)); };
    play->onHighlighted += [&](bool on, ScreenReader::FocusSource source)
    {
        seen.push_back(std::string(on ? "on" : "off") +
                       (source == ScreenReader::FocusSource::Swipe ? " swipe" : ""));
    };

    reader.Next();
    EXPECT_EQ(reader.SpokenLog().back(), "Play, button");
    reader.Next();
    EXPECT_EQ(reader.SpokenLog().back(), "Score");
    label->GetObject().Destroy();
    EXPECT_EQ(reader.CurrentFocus(), nullptr);
    // An element's own highlight event comes before focusChanged, and the "off" event carries the
    // source of the swipe that took the focus away.
    EXPECT_EQ(seen, (std::vector<std::string>{"on swipe", "<none>->Play", "off swipe", "Play->Score",
                                              "Score-><none>"}));

    // A label provider is read when focus lands, so it follows the text it stands for.
    std::string word = "CA";
    // The lambda holds `word` by reference, so the later change to CAT is what gets spoken. The
    // provider replaces the text Play, while the role is still added after it.
    play->SetTextProvider([&word] { return word; });
    word = "CAT";
    reader.SelectElement(play);
    EXPECT_EQ(reader.SpokenLog().back(), "CAT, button");
}

TEST_F(FocusNavigationTest, DoubleTapActivatesTheFocusedElement)
{
    auto* button = Add<AccessibleButton>(nullptr, "Submit");
    auto* toggle = Add<AccessibleToggle>(nullptr, "Music", 1);
    auto* slider = Add<AccessibleSlider>(nullptr, "Volume", 2);
    int clicks = 0;
    button->onClick += [&] { ++clicks; };

    EXPECT_FALSE(reader.DoubleTap()); // nothing focused
    EXPECT_TRUE(reader.Tap(button));
    EXPECT_EQ(reader.SpokenLog().back(), "Submit, button");
    EXPECT_TRUE(reader.DoubleTap());
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    EXPECT_FALSE(reader.DoubleTap());
    EXPECT_EQ(clicks, 1);

    reader.Tap(toggle);
    EXPECT_TRUE(reader.DoubleTap());
    EXPECT_TRUE(toggle->IsOn());
    // Activation speaks the element again with its new state, so the last entry is not the one
    // from the tap.
    EXPECT_EQ(reader.SpokenLog().back(), "Music, switch, on");

    reader.Tap(slider);
    // 0.95 leaves a little room below the top: the first increment reaches 100%, and the second
    // changes nothing and so returns false.
    slider->SetValue(0.95f);
    EXPECT_TRUE(reader.Increment());
    EXPECT_FALSE(reader.Increment()); // at the top already
    EXPECT_EQ(reader.SpokenLog().back(), "Volume, 100%");
}

TEST_F(FocusNavigationTest, BlockedOrPausedInputIgnoresGesturesButNotCode)
{
    auto* button = Add<AccessibleButton>(nullptr, "Go");
    Add(nullptr, "Other", 1);
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    reader.SelectElement(button);

    // Blocking and pausing must have the same effect on gestures, so both go through the same
    // checks.
    for (const bool pause : {false, true})
    {
        SCOPED_TRACE(pause ? "paused" : "blocked");
        pause ? reader.Pause() : reader.BlockInput(true);
        reader.ClearSpokenLog();
        EXPECT_FALSE(reader.Next());
        EXPECT_FALSE(reader.Previous());
        EXPECT_FALSE(reader.Tap(button));
        EXPECT_FALSE(reader.DoubleTap());
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(reader.CurrentFocus(), button);
        pause ? reader.Resume() : reader.BlockInput(false);
        EXPECT_TRUE(reader.Next());
        // The swipe moved focus to Other; the next pass and the steps after the loop need it back
        // on the button.
        reader.SelectElement(button);
    }

    // Code moves the focus while paused, silently; resuming can say it.
    reader.Pause();
    reader.ClearSpokenLog();
    // The button has the focus already, and selecting it again still counts as success.
    EXPECT_TRUE(reader.SelectElement(button));
    EXPECT_TRUE(reader.SpokenLog().empty());
    reader.Resume(true);
    EXPECT_EQ(reader.SpokenLog(), (std::vector<std::string>{"Go, button"}));
}

TEST_F(FocusNavigationTest, TheBackGestureRunsTheLatestBindingAndEachOwnerClearsOnlyItsOwn)
{
    std::vector<std::string> ran;
    // The addresses of these two serve as owner keys; their values play no part.
    int first = 0, second = 0;
    EXPECT_FALSE(reader.Back());
    reader.SetBackAction(&first, [&] { ran.push_back("first"); });
    reader.SetBackAction(&second, [&] { ran.push_back("second"); });
    EXPECT_TRUE(reader.Back());
    // Removing the latest binding brings the earlier one back, so the older binding is kept while
    // a newer one is on top.
    reader.ClearBackAction(&second);
    EXPECT_TRUE(reader.Back());
    reader.BlockInput(true); // gestures are ignored while input is blocked
    EXPECT_FALSE(reader.Back());
    reader.BlockInput(false);
    reader.ClearBackAction(&first);
    EXPECT_FALSE(reader.Back());
    // The three calls that returned false added nothing, so just two runs are listed.
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
}

} // namespace
