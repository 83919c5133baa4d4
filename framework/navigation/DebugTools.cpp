#include "framework/navigation/DebugTools.h"

#include "framework/core/QorUserService.h"
#include "framework/ui/DebugMenuGroup.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/ui/CanvasGroup.h"

namespace qor
{

void DebugTools::ResetStatics()
{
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
    _menuShown = false;
    InitializeFrameworkTools();
    IsInitialized = true;
}

void DebugTools::OnDestroy()
{
    if (Instance == this)
    {
        Instance = nullptr;
        IsInitialized = false;
    }
}

DebugTools::Group* DebugTools::CreateGroup(const std::string& groupName)
{
    if (!_content)
    {
        _content = engine::Object::Create("Content", &GetObject());
        _content->AddComponent<engine::ui::CanvasGroup>();
        ShowContent();
    }
    auto* object = engine::Object::Create(groupName.empty() ? std::string("Group") : groupName, _content);
    auto* group = object->AddComponent<Group>();
    if (groupName.empty())
        return group;
    _debugGroups.push_back(group);
    group->SetName(groupName);
    return group;
}

DebugTools::Group* DebugTools::GetGroupByName(const std::string& groupName, bool createIfNeeded)
{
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
    if (Group* group = GetGroupByName(groupName, false))
        group->SetActive(active);
}

bool DebugTools::IsGroupActive(const std::string& groupName)
{
    const Group* group = GetGroupByName(groupName, false);
    return group && group->Active();
}

void DebugTools::ToggleMenu()
{
    _menuShown = !_menuShown;
    ShowContent();
}

void DebugTools::ShowContent()
{
    auto* group = _content ? _content->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (!group)
        return;
    group->SetAlpha(_menuShown ? 1.0f : 0.0f);
    group->SetInteractable(_menuShown);
    group->SetBlocksRaycasts(_menuShown);
}

bool DebugTools::OpenButtonAllowed()
{
    return Qor::Env != Qor::Environment::Prod || QorUserService::IsTestUser();
}

void DebugTools::ToggleOpenBtn()
{
    if (!OpenButtonAllowed())
    {
        Qor::Log("Debug tools: the open button is for test users", Qor::DebugLevel::Warning);
        return;
    }
    _openButtonShown = !OpenButtonShown();
}

bool DebugTools::MoveOpenBtn(Anchor location)
{
    switch (location)
    {
    case Anchor::Top:
    case Anchor::Right:
    case Anchor::Bottom:
    case Anchor::Left:
        _anchor = location;
        return true;
    }
    engine::Log::Error("DebugTools::MoveOpenBtn: location out of range: " +
                       std::to_string(static_cast<int>(location)));
    return false;
}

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
