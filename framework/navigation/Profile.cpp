#include "framework/navigation/Profile.h"

#include "framework/core/Communication.h"
#include "framework/core/QorUserService.h"
#include "framework/core/UrlParts.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/QorUser.h"
#include "framework/records/RewardsLevelDetailsResponse.h"

#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cctype>

namespace qor::Objects::Controllers::HamburgerMenu
{
namespace
{

using Comm = Utils::Communication;

std::shared_ptr<engine::ui::Texture> UiTexture(const std::shared_ptr<engine::Texture>& texture)
{
    if (!texture)
        return nullptr;
    auto ui = std::make_shared<engine::ui::Texture>();
    ui->width = texture->Width();
    ui->height = texture->Height();
    ui->rgba = texture->Pixels();
    return ui;
}

std::string Count(std::int64_t value)
{
    return engine::Culture::Current().FormatInteger(value, "N0");
}

} // namespace

void Profile::Start()
{
    HideProfile();
}

void Profile::HideProfile()
{
    if (!canvasGroup)
        return;
    engine::ui::UiTweens::Fade(*canvasGroup, 0.0f, 0.25f).SetEase(engine::Ease::OutCubic);
    canvasGroup->SetBlocksRaycasts(false);
}

void Profile::ShowProfile()
{
    if (canvasGroup)
    {
        engine::ui::UiTweens::Fade(*canvasGroup, 1.0f, 0.25f).SetEase(engine::Ease::OutCubic);
        canvasGroup->SetBlocksRaycasts(true);
    }
    StartTask(LoadNextLevelTexture());
}

void Profile::SetData()
{
    const Qor::UserPtr user = QorUserService::User;
    if (!user)
        return;
    if (rewardLabel)
    {
        rewardLabel->SetText(QorUserService::GetRewardsName() + " Level");
        rewardLabel->SetColor(Uninav::RewardHexColor);
    }
    if (nameLabel)
    {
        if (static_cast<int>(user->RegLevel) <= static_cast<int>(Qor::UserRegLevels::MINI_REG))
            nameLabel->SetText("QOR User");
        else
            nameLabel->SetText(user->FirstName + " " + (user->LastName.empty() ? std::string() : user->LastName.substr(0, 1)) +
                               ".");
    }
    if (allTimeTokenAmount)
        allTimeTokenAmount->SetText(Count(user->AllTimeTokens));
    if (availableTokenAmount)
        availableTokenAmount->SetText(Count(user->TokenBalance));
    SetAllTimeInfo();
    SetRedeemInfo();
}

void Profile::SetAllTimeInfo()
{
    if (tokenAllTime && allTimeTokenAmount)
        tokenAllTime->SetText(allTimeTokenAmount->Text() + "\nTOKENS");
}

void Profile::SetRedeemInfo()
{
    if (tokenBalance && availableTokenAmount)
        tokenBalance->SetText(availableTokenAmount->Text() + "\nTokens");
}

std::string Profile::LevelIconUrl(const std::string& levelName, const std::string& size)
{
    std::string key = levelName;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(key.begin(), key.end(), ' ', '_');
    return Comm::HostUrl(Utils::AppServicesHosts::Role::StaticContent,
                         "/rewards/dist/images/sprites/levels/" + size + "/" + Utils::PercentEncode(key) + "@2x.png");
}

engine::Task<void> Profile::LoadNextLevelTexture()
{
    auto& levels = Uninav::QorUserLevelsList;
    const std::string current = QorUserService::GetRewardsName();
    std::size_t position = 0;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].name == current)
        {
            position = i;
            break;
        }
    const bool hasNext = position + 1 < levels.size();
    if (nextLevelIcon)
        nextLevelIcon->GetObject().SetActive(hasNext);
    if (nextLevelInfo)
        nextLevelInfo->GetObject().SetActive(hasNext);
    if (!hasNext)
        co_return;
    const std::string name = levels[position + 1].name;
    const std::int32_t minTokens = levels[position + 1].min_tokens;
    levels[position + 1].rewardIconImageTexture.reset();
    auto art = std::make_shared<std::shared_ptr<engine::Texture>>();
    for (const char* size : {"192x192", "162x162"})
    {
        auto keep = [art](std::shared_ptr<engine::Texture> texture) { *art = std::move(texture); };
        engine::Task<void> download = Comm::DownloadTexture(LevelIconUrl(name, size), keep);
        co_await download;
        if (*art)
            break;
    }
    // The list may have been replaced while the picture came.
    for (auto& level : Uninav::QorUserLevelsList)
        if (level.name == name)
            level.rewardIconImageTexture = *art;
    if (nextLevelIcon)
        nextLevelIcon->SetTexture(UiTexture(*art));
    if (nextLevelInfo)
        nextLevelInfo->SetText("You'll make <color=#e49523>\n" + name + " Level</color>\nwhen your <color=#e49523>All Time "
                               "Tokens</color>\nhit <color=#e49523>" +
                               engine::Culture::Current().FormatInteger(minTokens, "N0") + "</color>");
}

} // namespace qor::Objects::Controllers::HamburgerMenu
