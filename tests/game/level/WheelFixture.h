/*
 * Builds a complete letter wheel in code and drives it with simulated fingers. BuildWheel creates
 * the owner, the wheel and its templates and wires them together; InitWheel then hands over the
 * letters and runs a frame, after which slots can be addressed. Drag, Down, Move and Up turn slot
 * numbers or screen points into pointer events and step one frame after each event, so the wheel
 * has reacted by the time a test looks at it. The remaining helpers read the selection, the
 * display text and the lines back.
 */
#pragma once

#include "LevelFixture.h"

namespace leveltest
{

// A wheel 600 wide in the middle of the screen, with its word display, header, display cells and
// sounds, owned by a FakeOwner.
class WheelFixture : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        BuildWheel();
    }

    // Needs the canvas from LevelFixture::SetUp. It is separate from SetUp so that a derived
    // fixture can change global state, such as the screen reader, before the wheel exists.
    void BuildWheel(float width = 600)
    {
        owner = Object::Create("Owner")->AddComponent<FakeOwner>();
        RectTransform& wheelRect = AddRect(canvasObject, "Wheel", {width, width});
        wheelObject = &wheelRect.GetObject();
        canvasGroup = wheelObject->AddComponent<engine::ui::CanvasGroup>();
        wheel = wheelObject->AddComponent<Controller::LetterContainerController>();
        wheel->containerFrame = &wheelRect;
        wheel->canvasGroup = canvasGroup;
        wheel->userLetter = engine::Template<GameObjects::UserLetter>::WithTransform<RectTransform>(
            "userLetter", [this](Object& root) {
                auto* letter = root.AddComponent<GameObjects::UserLetter>();
                letter->frame = &root.TransformAs<RectTransform>();
                letter->letterBg = AddStretched(&root, "bg").GetObject().AddComponent<engine::ui::Image>();
                // Background and label let the pointer through, so the image of the touch area
                // added below is the one graphic of the letter that receives it.
                letter->letterBg->SetRaycastTarget(false);
                letter->label = AddLabel(&root, "label");
                letter->selectedLabelFont = selectedFont;
                letter->bgColor = engine::Color(0, 0, 1, 1);
                RectTransform& touch = AddStretched(&root, "touch");
                touch.GetObject().AddComponent<engine::ui::Image>();
                // The touch area sits on a child object and needs this link to reach the letter it
                // belongs to.
                touch.GetObject().AddComponent<GameObjects::UserLetterTouchArea>()->parentLetter = letter;
            });
        wheel->letterConnectorObject = engine::Template<Controller::LetterConnectorController>::WithTransform<RectTransform>(
            "line", [](Object& root) {
                auto& rt = root.TransformAs<RectTransform>();
                // With the pivot at the bottom centre and no height, a line starts at its letter,
                // grows away from it as its height is set, and turns around that same point.
                rt.SetPivot({0.5f, 0});
                rt.SetSizeDelta({10, 0});
                root.AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
                root.AddComponent<Controller::LetterConnectorController>();
            });
        RectTransform& displayRect = AddRect(canvasObject, "WordDisplay", {600, 100});
        displayRect.SetAnchoredPosition({0, 500});
        wheel->wordDisplayRect = &displayRect;
        wheel->wordDisplay = displayRect.GetObject().AddComponent<engine::text::Label>();
        wheel->wordDisplay->SetRaycastTarget(false);
        wheel->wordDisplayHeader = AddLabel(&AddRect(canvasObject, "Header", {600, 80}).GetObject(), "text");
        wheel->pointsDisplay = AddLabel(&AddRect(canvasObject, "Points", {600, 80}).GetObject(), "text");
        wheel->wordDisplayGridParent = &AddRect(canvasObject, "DisplayCells", {600, 100});
        wheel->wordDisplayGridLetter = CellTemplate();
        wheel->errorDisplayFont = errorFont;
        wheel->audioClips = {Clip("NotFound"), Clip("AlreadyFound"), Clip("WordFound")};
        Object* groupObject = Object::Create<RectTransform>("WheelAda", canvasObject);
        wheel->groupRoot = groupObject->AddComponent<engine::access::AccessibleGroupRoot>();
        Object* submit = Object::Create<RectTransform>("Submit", groupObject);
        wheel->submitButtonAda = submit->AddComponent<engine::access::AccessibleButton>();
    }

    // Lays out letters and lets the wheel start.
    void InitWheel(std::vector<std::string> letters, int minWordLength = 3, bool shuffle = false)
    {
        // With shuffle left false, slots keep the order of the list, so slot 0 holds the first
        // letter given; tests that name slots rely on this.
        wheel->Init(owner, std::move(letters), minWordLength, shuffle);
        Frame();
    }

    // An invalid slot throws from at() instead of reading past the end. After a shuffle the same
    // slot number may give another letter.
    GameObjects::UserLetter* LetterAt(int slot) const { return wheel->Letters().at(slot); }
    // The screen point at the centre of a slot's letter (overlay canvas: world is screen pixels).
    Vector2 ScreenOf(int slot) const
    {
        const Vector3 p = LetterAt(slot)->frame->Position();
        return {p.x, p.y};
    }

    // Each pointer helper advances time by one frame, so a drag over three letters takes about
    // 0.05 s of game time.
    void Down(Vector2 p, int finger = 0) { engine::ui::Input::PointerDown(finger, p), Frame(); }
    void Move(Vector2 p, int finger = 0) { engine::ui::Input::PointerMove(finger, p), Frame(); }
    void Up(Vector2 p, int finger = 0) { engine::ui::Input::PointerUp(finger, p), Frame(); }
    // Presses on the first slot, drags over the others in order (finger stays down).
    void Drag(std::initializer_list<int> slots, int finger = 0)
    {
        bool first = true;
        for (int s : slots)
        {
            // Only the first slot gets a press; the others are reached by moving, so {0, 1, 2}
            // gives one Down and two Moves. The caller must send the Up itself.
            if (first)
                Down(ScreenOf(s), finger);
            else
                Move(ScreenOf(s), finger);
            first = false;
        }
    }

    std::string Display() const { return wheel->wordDisplay->Text(); }
    std::vector<std::string> SelectedValues() const
    {
        std::vector<std::string> out;
        for (auto* l : wheel->ActiveLetters())
            out.push_back(l->GetValue());
        return out;
    }
    // Counts the lines still marked Updating, meaning those not yet closed between two letters.
    int OpenLines() const
    {
        int open = 0;
        for (auto* line : wheel->ActiveLines())
            open += line->Updating ? 1 : 0;
        return open;
    }

    // Created once per test, so that tests can compare a label's font with this very object.
    std::shared_ptr<const engine::text::FontAsset> selectedFont = engine::text::FontAsset::CreateDefault("Selected");
    std::shared_ptr<const engine::text::FontAsset> errorFont = engine::text::FontAsset::CreateDefault("Error");
    // The pointers below are set by BuildWheel and belong to the current runtime; after a reset
    // BuildWheel has to run again before they are used.
    Object* wheelObject = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    Controller::LetterContainerController* wheel = nullptr;
    FakeOwner* owner = nullptr;
};

} // namespace leveltest
