/*
 * Builds the side menu's object tree in code and wires it to a HamburgerMenu component. Build
 * works from the outside in: the root, the panel, then the blocker and the sheet, then the header
 * and the scrolling rows inside the sheet. It keeps pointers to the parts along the way and hands
 * them to the component in one block at the end. Menu wraps Build in a template whose root has the
 * transform type Build needs.
 */
#include "framework/navigation/HamburgerMenuScreen.h"

#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/PopupParts.h"
#include "framework/navigation/Profile.h"
#include "framework/ui/AccessibleScrollView.h"
#include "framework/ui/AudioHolder.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string>

namespace qor
{
namespace
{

using engine::Object;
using engine::ui::RectTransform;
using PopupParts::Place;
using PopupParts::PlaceButton;

RectTransform& Rect(Object& object)
{
    return object.TransformAs<RectTransform>();
}

// The new rectangle keeps its default placement, so the caller has to set anchors and offsets
// next.
Object* Child(std::string name, Object& parent)
{
    return Object::Create<RectTransform>(std::move(name), &parent);
}

// Stretched between two anchor corners of the parent.
void Span(Object& object, engine::Vector2 min, engine::Vector2 max)
{
    RectTransform& rect = Rect(object);
    // With zero offsets the edges lie exactly on the anchors, so the object follows its parent's
    // size. A max.x of 0.85 in a parent 1000 units wide puts the right edge at 850.
    rect.SetAnchors(min, max);
    rect.SetOffsets({0, 0}, {0, 0});
}

// A text the screen reader reads as it stands.
engine::text::Label* ReadLabel(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at)
{
    auto* label = Place(std::move(name), parent, size, at)->AddComponent<engine::text::Label>();
    auto* reader = label->GetObject().AddComponent<engine::access::AccessibleLabel>();
    // The provider tests a handle on each read, so a label that is gone gives an empty string.
    // Text set later is read without touching the reader again.
    engine::Handle<engine::text::Label> text(label);
    reader->SetTextProvider([text] { return text ? text->Text() : std::string(); });
    return label;
}

} // namespace

HamburgerMenu* HamburgerMenuScreen::Build(Object& root)
{
    PopupParts::FillParent(root);
    auto* audio = root.AddComponent<Objects::Controllers::AudioHolder>();
    for (const char* clip : {"MenuOpen", "MenuClose", "MenuClick"})
        audio->audioClips.push_back(engine::audio::AudioClip::Create(clip, 0.25f));

    // The panel spans the screen so that, parked 1600 units to the left, none of it shows.
    Object* panel = Child("Panel", root);
    PopupParts::FillParent(*panel);
    auto* reader = panel->AddComponent<engine::access::AccessibleGroupRoot>();

    Object* blocker = Child("Blocker", *panel);
    // Starts at the fraction where the sheet ends, so the two meet without overlapping: on a panel
    // 1000 units wide the sheet takes 0 to 850 and the blocker 850 to 1000.
    Span(*blocker, {SheetWidth, 0}, {1, 1});
    auto* dim = blocker->AddComponent<engine::ui::Image>();
    dim->SetColor({0, 0, 0, 0.5f});
    auto* blockerButton = blocker->AddComponent<engine::ui::Button>();
    blockerButton->SetTargetGraphic(dim);

    Object* sheet = Child("Sheet", *panel);
    Span(*sheet, {0, 0}, {SheetWidth, 1});
    sheet->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.1f, 0.16f, 1});

    Object* header = Child("Header", *sheet);
    RectTransform& headerRect = Rect(*header);
    headerRect.SetAnchors({0, 1}, {1, 1});
    headerRect.SetPivot({0.5f, 1});
    // Both vertical anchors sit on the sheet's top edge, so the offsets give a strip of fixed
    // height that keeps the full width. The scroll view below is inset by the same constant and
    // must stay in step.
    headerRect.SetOffsets({0, -HeaderHeight}, {0, 0});
    engine::ui::Button* close = PlaceButton("CloseButton", *header, {110, 110}, {360, 130}, "Close menu");

    Object* guest = Child("GuestData", *header);
    PopupParts::FillParent(*guest);
    // Spans -400 to 300 across the header's centre, which leaves 5 units before the close button's
    // left edge at 305. Widening the name or shifting it right would run it under the button.
    auto* guestName = ReadLabel("Name", *guest, {700, 100}, {-50, 120});
    guestName->SetText("Guest User");
    // Built by hand because ReadLabel returns only the label, and the menu also needs the reader
    // to switch it on and off.
    auto* upsell = Place("TokenUpsell", *guest, {800, 110}, {0, 0})->AddComponent<engine::text::Label>();
    auto* upsellReader = upsell->GetObject().AddComponent<engine::access::AccessibleLabel>();
    engine::Handle<engine::text::Label> upsellText(upsell);
    upsellReader->SetTextProvider([upsellText] { return upsellText ? upsellText->Text() : std::string(); });
    // The label has no text yet, so the reader starts disabled.
    upsellReader->SetEnabled(false);
    engine::ui::Button* createProfile = PlaceButton("CreateProfileButton", *guest, {600, 110}, {0, -130}, "Create profile");

    Object* registered = Child("UserData", *header);
    PopupParts::FillParent(*registered);
    auto* name = ReadLabel("Name", *registered, {700, 100}, {-50, 120});
    engine::ui::Button* profileButton = PlaceButton("ProfileButton", *registered, {600, 110}, {0, -60}, "Profile");
    // Both user blocks fill the same header area, so one has to be hidden; the menu starts in the
    // guest layout.
    registered->SetActive(false);

    Object* scrollObject = Child("ScrollView", *sheet);
    Span(*scrollObject, {0, 0}, {1, 1});
    // Lowers only the top edge, by the header's height; the other three stay on the sheet's edges.
    Rect(*scrollObject).SetOffsetMax({0, -HeaderHeight});
    auto* scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    auto* scrollHelper = scrollObject->AddComponent<Utils::AccessibleScrollView>();
    Object* viewport = Child("Viewport", *scrollObject);
    PopupParts::FillParent(*viewport);
    viewport->AddComponent<engine::ui::RectMask2D>();
    scroll->SetViewport(&Rect(*viewport));
    Object* content = Child("Content", *viewport);
    RectTransform& contentRect = Rect(*content);
    // Pinned to the viewport's top with the pivot there too, so the column grows downwards as rows
    // are added. The zero width delta keeps it as wide as the viewport.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    auto* layout = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(10);
    // Rows keep their own sizes and the layout only stacks them. The fitter below then sets the
    // column's height from the total: two rows of 120 with the spacing of 10 make 250.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    content->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(&contentRect);

    Object* version = Place("VersionRow", *content, {900, 120}, {0, 0});
    auto* versionButton = version->AddComponent<engine::ui::Button>();
    auto* versionLabel = ReadLabel("Label", *version, {860, 120}, {0, 0});
    // The row has no image, so the label serves as the button's graphic.
    versionButton->SetTargetGraphic(versionLabel);

    // A child of the root, not of the panel, so it does not move when the panel does. Being
    // created after the panel makes it the later sibling, which draws on top.
    auto* profile = Objects::Controllers::HamburgerMenu::Profile::DefaultTemplate().Instantiate(&root);

    // Added last, when every part it refers to exists. The row template is not assigned here and
    // keeps its default.
    auto* menu = root.AddComponent<HamburgerMenu>();
    menu->hamburgerMenu = &Rect(*panel);
    menu->hamburgerMenuUIGroupRoot = reader;
    menu->menuContent = &content->GetTransform();
    menu->nameLabel = name;
    menu->guestNameLabel = guestName;
    menu->buildNoItem = &version->GetTransform();
    menu->buildNoLabel = versionLabel;
    menu->buildNoBtn = versionButton;
    menu->closeBtn = close;
    menu->blockerBtn = blockerButton;
    menu->profile = profile;
    menu->profileBtn = profileButton;
    menu->createProfileBtn = createProfile;
    menu->audioHolder = audio;
    menu->userData = &registered->GetTransform();
    menu->guestData = &guest->GetTransform();
    menu->tokenUpsellLabel = upsell;
    menu->tokenUpsellAccessibleLabel = upsellReader;
    menu->accessibleScrollView = scrollHelper;
    return menu;
}

engine::Template<HamburgerMenu> HamburgerMenuScreen::Menu()
{
    return engine::Template<HamburgerMenu>::WithTransform<RectTransform>("Hamburger Menu",
                                                                         [](Object& root) { Build(root); });
}

} // namespace qor
