/*
 * Exercises UI widgets both through their setters and through simulated pointer and keyboard
 * input, then checks the resulting state and the events raised. Callbacks append to a local string
 * or vector, and the whole record is compared, so an extra, missing or misplaced event fails the
 * test. Input calls are followed by a stepped frame before anything that depends on them is
 * checked.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ITextDisplay.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

using namespace uitest;
using engine::ui::Input;
using engine::ui::InputField;

namespace
{

class WidgetTest : public UiFixture
{
protected:
    void Frame() { engine::Runtime::Current().Step(1.0f / 60.0f); }
    // Press and release are both issued before the single frame, so that one step has to handle
    // the whole tap. Drags need a frame between their moves and therefore call Input directly.
    void Tap(Vector2 p)
    {
        Input::PointerDown(0, p);
        Input::PointerUp(0, p);
        Frame();
    }
};

// A text label stand-in.
class Label : public engine::Component, public engine::ui::ITextDisplay
{
public:
    std::string GetDisplayedText() const override { return text; }
    void SetDisplayedText(const std::string& t) override { text = t; }
    std::string text;
};

} // namespace

TEST_F(WidgetTest, RebindLeavesOnlyTheNewActionAndAnEmptyOneLeavesNone)
{
    auto* button = engine::Object::Create("Button")->AddComponent<engine::ui::Button>();
    std::string pressed;
    button->onClick.AddListener([&] { pressed += "old "; });
    engine::ui::Rebind(button, [&] { pressed += "new "; });
    button->Press();
    // An empty function removes the current action and adds none, so the second press leaves the
    // text at a single "new ".
    engine::ui::Rebind(button, {});
    button->Press();
    EXPECT_EQ(pressed, "new ");
    engine::ui::Rebind(nullptr, [&] { pressed += "lost "; }); // no button: nothing happens
    EXPECT_EQ(pressed, "new ");
}

TEST_F(WidgetTest, ToggleNotifiesOnlyWhenAskedAndGroupsStayExclusive)
{
    std::vector<std::string> log;
    auto* group = canvasObject->AddComponent<engine::ui::ToggleGroup>();
    std::vector<engine::ui::Toggle*> toggles;
    for (int i = 0; i < 3; ++i)
    {
        // Boxes stand side by side, 100 wide: toggle i covers x from i * 100 to i * 100 + 100, so
        // a tap at x 250 lands on toggle 2.
        auto* t = MakeBox("T" + std::to_string(i), {i * 100.0f, 0}, {100, 100})->AddComponent<engine::ui::Toggle>();
        // The index is captured by value because the loop variable changes and is gone when the
        // listener runs; the log is shared by reference.
        t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t->SetGroup(group);
        toggles.push_back(t);
    }
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(toggles[0]->IsOn());

    toggles[1]->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"})) << "the group switches the others off first";
    EXPECT_FALSE(toggles[0]->IsOn());

    log.clear();
    toggles[1]->SetIsOn(false); // the last one on in a group that forbids switching off
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(log.empty());

    Tap({250, 50});
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"1-", "2+"}));

    // The same tap on the only toggle that is on, which the group would have refused before, now
    // switches it off.
    group->SetAllowSwitchOff(true);
    Tap({250, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndSetsWithoutNotify)
{
    Object* o = MakeBox("Slider", {0, 0}, {200, 20});
    auto* slider = o->AddComponent<engine::ui::Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetValueWithoutNotify(4);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    EXPECT_TRUE(seen.empty());
    // The event carries the clamped 10, not the requested 25.
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetValue(10); // unchanged: no event
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    // Two entries only: 10 from the clamped 25, and 4 from 3.6 rounded. Setting 10 again and
    // turning on whole numbers at 10 add nothing.
    EXPECT_EQ(seen, (std::vector<float>{10, 4}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.4f);

    // A press on the track jumps there; the fill rectangle's far anchor follows.
    auto& fill = MakeRect("Fill", o, {0, 0}, {0, 0});
    slider->SetFillRect(&fill);
    // x 150 on a track 200 wide is 0.75 of the range, or 7.5, which rounds to 8.
    Input::PointerDown(0, {150, 10});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 8); // 0.75 of 10, whole numbers
    // The fill follows the rounded value, 8 / 10, and not the raw press position of 0.75.
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.8f);
    Input::PointerUp(0, {150, 10});
    Frame();
}

TEST_F(WidgetTest, DropdownClampsValueAndRefreshesItsCaption)
{
    auto* dropdown = MakeBox("Dropdown", {0, 0}, {300, 80})->AddComponent<engine::ui::Dropdown>();
    auto* caption = MakeBox("Caption", {0, 0}, {300, 80}, &dropdown->GetObject())->AddComponent<Label>();
    dropdown->SetCaptionText(caption);
    std::vector<int> seen;
    dropdown->onValueChanged.AddListener([&](int v) { seen.push_back(v); });

    dropdown->SetValue(2); // no options: nothing
    EXPECT_EQ(dropdown->Value(), 0);
    dropdown->AddOptions(std::vector<std::string>{"Month", "January", "February"});
    // Adding options refreshes the caption at once, with the option at the current value 0.
    EXPECT_EQ(caption->text, "Month");
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(caption->text, "February");
    EXPECT_TRUE(seen.empty());
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->Value(), 2) << "clamped to the last option: unchanged";
    dropdown->SetValue(1);
    // The single entry also shows that the call without options, the silent set to 2 and the
    // clamped 9 raised no event.
    EXPECT_EQ(seen, (std::vector<int>{1}));

    // Options renamed in place show after RefreshShownValue.
    auto options = dropdown->Options();
    // The list was copied into a local variable, so this rename reaches the dropdown only through
    // SetOptions, which then updates the caption for the current value 1.
    options[1].text = "Jan";
    dropdown->SetOptions(options);
    EXPECT_EQ(caption->text, "Jan");

    Tap({100, 40});
    EXPECT_TRUE(dropdown->IsExpanded());
    dropdown->SelectOption(0);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST_F(WidgetTest, InputFieldLimitCountsUtf16UnitsAndFiltersByContentType)
{
    auto* field = MakeBox("Field", {0, 0}, {300, 80})->AddComponent<InputField>();
    field->SetCharacterLimit(5);
    field->SetText("abcdefgh");
    EXPECT_EQ(field->Text(), "abcde");
    // An emoji outside the basic plane is two units and is never split; "é" is one.
    field->SetText("ab\xC3\xA9\xF0\x9F\x98\x80xyz");
    // Five units exactly: a, b and é take one each and the emoji two, so only "xyz" is cut.
    EXPECT_EQ(field->Text(), "ab\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(InputField::Utf16Length(field->Text()), 5);
    field->SetText("abcd\xF0\x9F\x98\x80");
    // The emoji would need units 5 and 6. As half of it cannot be kept, the text stops at 4 units,
    // one below the limit.
    EXPECT_EQ(field->Text(), "abcd");

    struct Case
    {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // Each row pairs an input with what survives. A minus is kept only in front of a number, a
    // second decimal point is dropped, and an address loses a repeated dot and a second @.
    // Password must stay the last row, because the masked text is checked after the loop.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {InputField::ContentType::DecimalNumber, "1.2.3", "1.23"},
        {InputField::ContentType::Pin, "-12ab3", "123"},
        {InputField::ContentType::Alphanumeric, "a b_c1", "abc1"},
        {InputField::ContentType::EmailAddress, "a..b@c@d.e", "a.b@cd.e"},
        {InputField::ContentType::Password, "pa ss!", "pa ss!"},
    };
    field->SetCharacterLimit(0);
    for (const Case& c : cases)
    {
        field->SetContentType(c.type);
        field->SetText(c.typed);
        EXPECT_EQ(field->Text(), c.kept) << c.typed;
    }
    // One asterisk per character of "pa ss!", the space included.
    EXPECT_EQ(field->DisplayText(), "******");
}

TEST_F(WidgetTest, InputFieldTakesTypingAfterATapAndEndsEditOnSubmitOrTapElsewhere)
{
    auto* field = MakeBox("Field", {0, 0}, {300, 80})->AddComponent<InputField>();
    MakeBox("Elsewhere", {0, 500}, {300, 80});
    auto* placeholder = MakeBox("Placeholder", {0, 0}, {300, 80}, &field->GetObject())->GetComponent<engine::ui::Image>();
    // The placeholder covers the whole field, so it must not catch the tap meant for the field
    // below it.
    placeholder->SetRaycastTarget(false);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(4);
    std::vector<std::string> log;
    field->onSelect.AddListener([&](const std::string&) { log.push_back("select"); });
    field->onValueChanged.AddListener([&](const std::string& t) { log.push_back("value " + t); });
    field->onEndEdit.AddListener([&](const std::string& t) { log.push_back("end " + t); });
    field->onDeselect.AddListener([&](const std::string&) { log.push_back("deselect"); });

    Input::TypeText("ignored"); // nothing is focused
    Frame();
    EXPECT_TRUE(field->Text().empty());
    EXPECT_TRUE(placeholder->Enabled());

    Tap({100, 40});
    EXPECT_TRUE(field->IsFocused());
    Input::TypeText("ab");
    // With a limit of 4 only "cd" still fits after "ab"; the "e" is dropped and the event reports
    // "abcd".
    Input::TypeText("cde");
    Input::Backspace();
    Frame();
    EXPECT_EQ(field->Text(), "abc");
    EXPECT_FALSE(placeholder->Enabled());
    Input::Submit();
    Frame();
    EXPECT_FALSE(field->IsFocused());
    // Each input made before the frame gives its own value event, in order. Submitting ends the
    // edit but logs no "deselect".
    EXPECT_EQ(log, (std::vector<std::string>{"select", "value ab", "value abcd", "value abc", "end abc"}));

    log.clear();
    // The field was never deselected, so focusing it again adds no second "select" to the log.
    field->ActivateInputField();
    Tap({100, 540}); // a tap on something that is not selectable ends the edit
    EXPECT_EQ(engine::ui::EventSystem::Current().CurrentSelectedObject(), nullptr);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"end abc", "deselect"}));
}

TEST_F(WidgetTest, ScrollRectMapsNormalizedPositionAndClampsDrags)
{
    // A 300 x 400 viewport over 300 x 1000 content pinned to the viewport's top.
    Object* view = MakeBox("View", {0, 0}, {300, 400});
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    auto& content = MakeRect("Content", view, {0, 0}, {0, 1000}, {0, 1});
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    scroll->SetContent(&content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](engine::Vector2 v) { seen.push_back(v.y); });

    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f); // at the top
    scroll->SetVerticalNormalizedPosition(0);
    // The scroll range is 1000 - 400 = 600, and y is the distance scrolled down from the top: 0 at
    // position 1, 300 at 0.5 and 600 at 0.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 600);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 300);
    Frame();
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 0.5f);

    // Dragging up by 500 pixels can move the content only the remaining 300.
    Input::PointerDown(0, {150, 100});
    Frame();
    for (float y = 120; y <= 600; y += 20)
    {
        Input::PointerMove(0, {150, y});
        Frame();
    }
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    Input::PointerUp(0, {150, 600});
    Frame();
    // Clears whatever speed the drag left, so the elastic part starts at rest from y 600.
    scroll->StopMovement();
    EXPECT_EQ(scroll->Velocity(), engine::Vector2(0, 0));

    // Elastic content dragged past the edge springs back after release.
    scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Elastic);
    Input::PointerDown(0, {150, 100});
    Frame();
    Input::PointerMove(0, {150, 300}); // the drag begins here: movement counts from this point
    Frame();
    // A drag of 200 from the lower end at 600: the damped 86.27 is added to it, giving 686.27.
    Input::PointerMove(0, {150, 500});
    Frame();
    // 200 beyond the edge of a 400 view moves (1 - 1 / 1.275) x 400 = 86.3.
    EXPECT_NEAR(content.AnchoredPosition().y, 686.27f, 0.05f);
    Input::PointerUp(0, {150, 500});
    // No pointer is down during these frames, so the content is free to settle back to within half
    // a pixel of 600.
    engine::Runtime::Current().RunFrames(120);
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 0.5f);
}
