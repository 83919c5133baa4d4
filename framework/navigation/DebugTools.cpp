/*
 * Runs the debug overlay: one instance claims the static pointer in Awake, wires its buttons in
 * Start and follows the current user from Update. Two flags drive what is seen, one for the menu
 * and one for the wish to show the open button, and the second counts only while the user is
 * allowed to see it. Tools are added by group name, which finds or creates the group and appends a
 * button to it. The second half builds a default overlay in code and fills in the handles that
 * Start reads, so building has to be finished before Start runs.
 */
#include "framework/navigation/DebugTools.h"

#include "framework/core/QorUserService.h"
#include "framework/ui/DebugMenuGroup.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace qor
{

void DebugTools::ResetStatics()
{
    // Statics outlive the overlay's object, so a pointer left here would make the next overlay
    // take itself for a duplicate in Awake.
    Instance = nullptr;
    IsInitialized = false;
}
VOR_REGISTER_STATICS("qor::DebugTools", engine::StaticState::Layer::Framework, &DebugTools::ResetStatics)

void DebugTools::Awake()
{
    if (Instance && Instance != this)
    {
        // A second overlay removes itself; the first stays.
        GetObject().Destroy();
        // Instance still points to the first overlay, and Start and OnDestroy compare against it,
        // so the duplicate neither wires anything nor clears the first one's state.
        return;
    }
    Instance = this;
}

void DebugTools::Start()
{
    if (Instance != this)
        return;
    // Kept as asked; OpenButtonShown applies the user check, since no user is loaded yet.
    _openButtonShown = showOpenButtonOnStartup;
    // Has to be false before the framework tools are added: creating the overlay's own content
    // object applies this flag at once.
    _menuShown = false;
    if (openButton)
        openButton->onClick.AddListener([this] { ToggleMenu(); });
    SyncOpenButton();
    // Only the menu's object goes inactive; groups can still be created under it and filled while
    // it is hidden.
    if (menuCanvasGroup)
        menuCanvasGroup->GetObject().SetActive(false);
    if (closeBtn)
        closeBtn->onClick.AddListener([this] { ToggleMenu(); });
    // Comes after the handles have been used for wiring, and before IsInitialized tells others
    // that the built-in groups exist.
    InitializeFrameworkTools();
    IsInitialized = true;
}

void DebugTools::Update()
{
    // Polled each frame, as nothing here is notified when the user changes.
    SyncOpenButton();
}

void DebugTools::SyncOpenButton()
{
    if (!openButton)
        return;
    engine::Object& button = openButton->GetObject();
    const bool shown = OpenButtonShown();
    // Compares first, so that the call made on each frame touches the object only when the answer
    // has changed.
    if (button.ActiveSelf() != shown)
        button.SetActive(shown);
}

void DebugTools::OnDestroy()
{
    // A duplicate being destroyed must leave the first overlay's registration alone.
    if (Instance == this)
    {
        Instance = nullptr;
        IsInitialized = false;
    }
}

// Picks the parent first: the scene's content if there is one, otherwise a content object made on
// the first call and reused later. The group then comes from the template, or is a bare object
// with the component when the template gives nothing. Names are not checked for duplicates here,
// so two calls with "Prize" make two groups, and lookups by name return the first; GetGroupByName
// is the way to reuse one.
DebugTools::Group* DebugTools::CreateGroup(const std::string& groupName)
{
    engine::Object* parent = content ? &content->GetObject() : nullptr;
    if (!parent)
    {
        if (!_content)
        {
            _content = engine::Object::Create("Content", &GetObject());
            _content->AddComponent<engine::ui::CanvasGroup>();
            // The new object takes over the current menu state at once; without this the groups
            // would be visible until the next toggle.
            ShowContent();
        }
        parent = _content;
    }
    Group* group = groupPrefab ? groupPrefab.Instantiate(parent) : nullptr;
    if (!group)
        group = engine::Object::Create(groupName.empty() ? std::string("Group") : groupName, parent)
                    ->AddComponent<Group>();
    // An unnamed group is left out of the list, so the caller has to keep the returned pointer to
    // reach it again.
    if (groupName.empty())
        return group;
    _debugGroups.push_back(group);
    group->SetName(groupName);
    return group;
}

DebugTools::Group* DebugTools::GetGroupByName(const std::string& groupName, bool createIfNeeded)
{
    // Destroyed groups stay in the list and are passed over, so with createIfNeeded a lost group
    // is replaced by a new one appended at the end.
    for (Group* group : _debugGroups)
        if (group->IsAlive() && group->Name() == groupName)
            return group;
    return createIfNeeded ? CreateGroup(groupName) : nullptr;
}

void DebugTools::CreateBtnTool(Qor::Action onClick, const std::string& btnCopy, const std::string& groupName,
                               bool closeMenuOnClick)
{
    if (Group* group = GetGroupByName(groupName, true))
        group->CreateButtonTool(std::move(onClick), btnCopy, closeMenuOnClick);
}

void DebugTools::SetGroupActive(const std::string& groupName, bool active)
{
    // Looks up without creating: hiding an unknown group must not bring it into being.
    if (Group* group = GetGroupByName(groupName, false))
        group->SetActive(active);
}

bool DebugTools::IsGroupActive(const std::string& groupName)
{
    // Reads the group's recorded flag, so an unknown name gives false just as a hidden group does.
    const Group* group = GetGroupByName(groupName, false);
    return group && group->Active();
}

// Flips the flag first and then applies it to both forms of the menu, the scene's object and the
// overlay's own content; either may be missing. The open button, the close button and tools that
// close the menu all end up in a toggle, so a tool that asks for closing relies on the menu being
// open when it is tapped.
void DebugTools::ToggleMenu()
{
    _menuShown = !_menuShown;
    if (menuCanvasGroup)
    {
        engine::Object& menu = menuCanvasGroup->GetObject();
        menu.SetActive(_menuShown);
        // Groups and buttons added while the menu was hidden are placed before the first frame.
        if (_menuShown)
            for (engine::ui::LayoutGroup* layout : GetObject().GetComponentsInChildren<engine::ui::LayoutGroup>(false))
                if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&layout->GetObject().GetTransform()))
                    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    ShowContent();
}

void DebugTools::ShowContent()
{
    // The content object stays active and is hidden through its canvas group. The three settings
    // belong together: with alpha 0 alone, unseen buttons would still take taps.
    auto* group = _content ? _content->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (!group)
        return;
    group->SetAlpha(_menuShown ? 1.0f : 0.0f);
    group->SetInteractable(_menuShown);
    group->SetBlocksRaycasts(_menuShown);
}

bool DebugTools::OpenButtonAllowed()
{
    // Outside Prod the first test decides and the user is not asked about at all.
    return Qor::Env != Qor::Environment::Prod || QorUserService::IsTestUser();
}

void DebugTools::ToggleOpenBtn()
{
    // Refused before the stored wish is touched, so a wish made earlier takes effect again once an
    // allowed user is back.
    if (!OpenButtonAllowed())
    {
        Qor::Log("Debug tools: the open button is for test users", Qor::DebugLevel::Warning);
        return;
    }
    // The check above has passed, so this inverts the stored wish itself: hidden becomes shown and
    // the other way round.
    _openButtonShown = !OpenButtonShown();
    SyncOpenButton();
}

// The cases name each accepted anchor, so a number cast to the enum from outside falls past the
// switch to the error and changes nothing.
bool DebugTools::MoveOpenBtn(Anchor location)
{
    switch (location)
    {
    case Anchor::Top:
    case Anchor::Right:
    case Anchor::Bottom:
    case Anchor::Left:
    {
        // Recorded even when the button or the anchor handle is missing; OpenButtonAnchor reports
        // the accepted request, not a completed move.
        _anchor = location;
        const engine::Handle<engine::ui::RectTransform>& anchor = location == Anchor::Top     ? topAnchor
                                                                : location == Anchor::Right  ? rightAnchor
                                                                : location == Anchor::Bottom ? bottomAnchor
                                                                                             : leftAnchor;
        // Local place, size and anchoring stay: they are read against the new parent.
        if (openButton && anchor)
            openButton->GetObject().SetParent(&anchor->GetObject(), false);
        // True means that the location was valid, not that a button was there to move.
        return true;
    }
    }
    engine::Log::Error("DebugTools::MoveOpenBtn: location out of range: " +
                       std::to_string(static_cast<int>(location)));
    return false;
}

// Groups appear in the menu in the order of their first use here: Prize, Promos, Debug Menu
// Button. The Prize tools close the menu before their action runs; the others leave it open, so
// several can be tapped in a row.
void DebugTools::InitializeFrameworkTools()
{
    using State = Qor::DailyPrizeFooterState;
    CreateBtnTool([] { Qor::SubmitDailyPrize(true); }, "Submit Daily Prize", "Prize", true);
    CreateBtnTool([] { Qor::ShowDailyPrizeFooter(State::Full, true); }, "Show Footer", "Prize", true);
    CreateBtnTool([] { Qor::ShowDailyPrizeFooter(State::Partial, true); }, "Show Partial Footer", "Prize",
                  true);
    CreateBtnTool([] { Qor::ShowDailyPrizeFooter(State::None, true); }, "Hide Footer", "Prize", true);
    CreateBtnTool([] { Qor::PopPrizeRevealDev(true); }, "Pop Prize Reveal Winner", "Prize", true);
    CreateBtnTool([] { Qor::PopPrizeRevealDev(false); }, "Pop Prize Reveal Pending", "Prize", true);
    CreateBtnTool([] { Qor::PopWelcomeEntries(0, false); }, "Pop Welcome Entries", "Prize", true);
    CreateBtnTool([] { Qor::EnablePromoProcessing(); }, "Enable Promos", "Promos", false);
    CreateBtnTool([] { Qor::DisablePromoProcessing(); }, "Disable Promos", "Promos", false);
    CreateBtnTool([] { Qor::DebugAPI::MoveDebugBtn(Anchor::Top); }, "Move Button Top", "Debug Menu Button",
                  false);
    CreateBtnTool([] { Qor::DebugAPI::MoveDebugBtn(Anchor::Right); }, "Move Button Right",
                  "Debug Menu Button", false);
    CreateBtnTool([] { Qor::DebugAPI::MoveDebugBtn(Anchor::Bottom); }, "Move Button Bottom",
                  "Debug Menu Button", false);
    CreateBtnTool([] { Qor::DebugAPI::MoveDebugBtn(Anchor::Left); }, "Move Button Left", "Debug Menu Button",
                  false);
}

} // namespace qor

namespace qor
{
namespace
{

using engine::Object;
using engine::ui::RectTransform;

// Each child gets a RectTransform, which the TransformAs calls on these objects depend on.
Object* UiChild(std::string name, Object& parent)
{
    return Object::Create<RectTransform>(std::move(name), &parent);
}

// A zero-size point of the parent at `anchor` (0..1 on each axis).
RectTransform* AnchorPoint(std::string name, Object& parent, engine::Vector2 anchor)
{
    auto& rect = UiChild(std::move(name), parent)->TransformAs<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return &rect;
}

// Fills the parent except for a margin on each side. The far corner's offset is negative because
// it is measured from the parent's far corner: an inset of 60 in a parent 1000 wide leaves 880.
void Stretch(Object& object, float inset)
{
    auto& rect = object.TransformAs<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({inset, inset}, {-inset, -inset});
}

// Stacks children at the column's width but leaves their heights alone, so each child has to bring
// its own, as the 90 high header does. The fitter then makes the object as tall as its children
// plus the spacing, which lets a group sit as a child in the content column.
void Column(Object& object, float spacing)
{
    auto* layout = object.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    object.AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
}

engine::Template<DebugTools::Group> GroupTemplate()
{
    return engine::Template<DebugTools::Group>::WithTransform<RectTransform>(
        "Group",
        [](Object& root)
        {
            Column(root, 8);
            auto* group = root.AddComponent<DebugTools::Group>();
            Object* header = UiChild("Header", root);
            header->TransformAs<RectTransform>().SetSizeDelta({0, 90});
            group->headerCopy = header->AddComponent<engine::text::Label>();
            group->content = &root.TransformAs<RectTransform>();
        });
}

} // namespace

// The anchors are made first because the open button is parented to the right one. Each handle
// that Start uses is set here, and the same object is returned as a component.
DebugTools* DebugTools::Build(Object& root)
{
    Stretch(root, 0);
    auto* tools = root.AddComponent<DebugTools>();
    // Anchor coordinates run from the lower left corner, so {0.5, 1} is the middle of the top
    // edge.
    tools->topAnchor = AnchorPoint("TopAnchor", root, {0.5f, 1});
    tools->rightAnchor = AnchorPoint("RightAnchor", root, {1, 0.5f});
    tools->bottomAnchor = AnchorPoint("BottomAnchor", root, {0.5f, 0});
    tools->leftAnchor = AnchorPoint("LeftAnchor", root, {0, 0.5f});

    Object* open = UiChild("OpenButton", tools->rightAnchor->GetObject());
    auto& openRect = open->TransformAs<RectTransform>();
    openRect.SetSizeDelta({120, 120});
    // With a centred pivot the 120 wide button covers 140 to 20 units left of the edge, leaving a
    // gap of 20.
    openRect.SetAnchoredPosition({-80, 0});
    auto* openImage = open->AddComponent<engine::ui::Image>();
    openImage->SetColor({0.9f, 0.3f, 0.1f, 0.8f});
    tools->openButton = open->AddComponent<engine::ui::Button>();
    tools->openButton->SetTargetGraphic(openImage);
    // Inactive until SyncOpenButton finds it both wanted and allowed, so it does not flash up
    // before Start.
    open->SetActive(false);

    Object* menu = UiChild("Menu", root);
    Stretch(*menu, 60);
    menu->AddComponent<engine::ui::Image>()->SetColor({0.05f, 0.05f, 0.05f, 0.92f});
    tools->menuCanvasGroup = menu->AddComponent<engine::ui::CanvasGroup>();
    Object* close = UiChild("CloseButton", *menu);
    auto& closeRect = close->TransformAs<RectTransform>();
    closeRect.SetAnchors({1, 1}, {1, 1});
    closeRect.SetSizeDelta({110, 110});
    closeRect.SetAnchoredPosition({-70, -70});
    auto* closeImage = close->AddComponent<engine::ui::Image>();
    tools->closeBtn = close->AddComponent<engine::ui::Button>();
    tools->closeBtn->SetTargetGraphic(closeImage);

    Object* scrollObject = UiChild("ScrollView", *menu);
    Stretch(*scrollObject, 40);
    // Replaces the far corner set by Stretch, raising the top margin from 40 to 160. The close
    // button, 110 high and centred 70 below the menu's top, reaches down to 125 and so stays clear
    // of the list.
    scrollObject->TransformAs<RectTransform>().SetOffsetMax({-40, -160});
    auto* scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    Object* viewport = UiChild("Viewport", *scrollObject);
    Stretch(*viewport, 0);
    viewport->AddComponent<engine::ui::RectMask2D>();
    scroll->SetViewport(&viewport->TransformAs<RectTransform>());
    Object* content = UiChild("Content", *viewport);
    auto& contentRect = content->TransformAs<RectTransform>();
    // Spans the viewport's width and hangs from its top edge; with the pivot at the top as well,
    // the list grows downwards as the fitter adds height.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    Column(*content, 30);
    scroll->SetContent(&contentRect);
    tools->content = &contentRect;
    tools->groupPrefab = GroupTemplate();
    return tools;
}

engine::Template<DebugTools> DebugTools::DefaultTemplate()
{
    return engine::Template<DebugTools>::WithTransform<RectTransform>("Debug Tools", [](Object& root) { Build(root); });
}

} // namespace qor
