#include "framework/dailyprize/AppPrize.h"

#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/records/AppPrizeV2.h"
#include "framework/records/ErrorResponse.h"

#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/json/Record.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace qor
{
namespace
{

// What the request's callbacks hand back. Shared with them: the request runs on the framework host
// and may outlive the task that waits for it.
struct CallResult
{
    std::string response;
    std::string error;
};

// The record read from `text`: null for an empty text, none when the text does not parse (the
// parser's error is logged).
template <class TRecord>
std::optional<std::shared_ptr<const TRecord>> ReadRecord(const std::string& text, std::string_view call)
{
    if (text.empty())
        return std::shared_ptr<const TRecord>();
    auto record = std::make_shared<TRecord>();
    if (const engine::json::ParseResult parsed = engine::json::FromJson(text, *record); !parsed)
    {
        Qor::Log(std::string(call) + " answer could not be read: " + parsed.error, Qor::DebugLevel::Error);
        return std::nullopt;
    }
    return std::shared_ptr<const TRecord>(std::move(record));
}

// One call: the request with the access token and the device headers, then the event with both
// records. Nothing is raised when either text does not parse.
template <class TResponse, class TEvent>
engine::Task<void> Call(std::string method, std::string path, std::string body, std::string_view name,
                        TEvent& complete)
{
    auto result = std::make_shared<CallResult>();
    auto onSuccess = [result](const std::string& text) { result->response = text; };
    auto onError = [result](const std::string& text) { result->error = text; };
    engine::Task<void> request = Utils::Communication::MakeServerCall(
        std::move(method), Utils::Communication::AppServicesUrl(path), std::move(body), true, true,
        std::move(onSuccess), std::move(onError));
    engine::Task<void> onHost = Controller::RunOnHost(std::move(request));
    co_await onHost;

    const auto response = ReadRecord<TResponse>(result->response, name);
    if (!response)
        co_return;
    const auto error = ReadRecord<Responses::ErrorResponse>(result->error, name);
    if (!error)
        co_return;
    if (complete)
        complete.Invoke(*response, *error);
}

} // namespace

void AppPrize::ResetStatics()
{
    Instance = nullptr;
}
VOR_REGISTER_STATICS("qor::AppPrize", engine::StaticState::Layer::Framework, &AppPrize::ResetStatics)

AppPrize* AppPrize::GetInstance()
{
    if (!Instance)
        Instance = engine::Object::Create("[AppPrize]")->AddComponent<AppPrize>();
    return Instance;
}

void AppPrize::Awake()
{
    if (!Instance)
        Instance = this;
}

void AppPrize::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

engine::Task<void> AppPrize::AppPrizeStatus(std::string prizeCategoryName)
{
    // The category goes into the path as it is given.
    engine::Task<void> call = Call<Responses::GetAppPrizeStatusResponseV2>(
        "GET", "/v2/prize/status/" + prizeCategoryName, std::string(), "AppPrizeStatus",
        Qor::AppPrizeV2StatusComplete);
    co_await call;
}

engine::Task<void> AppPrize::AppPrizeSubmitEntries(std::string prizeCategoryName, std::int32_t entries)
{
    Payloads::AppPrizeSubmitEntriesPayloadV2 payload;
    payload.entries = entries;
    engine::Task<void> call = Call<Responses::AppPrizeSubmitEntriesResponseV2>(
        "PUT", "/v2/prize/submit/" + prizeCategoryName, engine::json::ToJson(payload),
        "AppPrizeSubmitEntries", Qor::AppPrizeV2SubmitEntriesComplete);
    co_await call;
}

engine::Task<void> AppPrize::AppPrizeSubmitReward(std::string prizeCategoryName, std::string rewardName,
                                                  bool accept)
{
    Payloads::AppPrizeSubmitRewardPayloadV2 payload;
    payload.reward_name = std::move(rewardName);
    payload.accept = accept;
    engine::Task<void> call = Call<Responses::AppPrizeSubmitRewardResponseV2>(
        "PUT", "/v2/prize/reward/" + prizeCategoryName, engine::json::ToJson(payload), "AppPrizeSubmitReward",
        Qor::AppPrizeV2SubmitRewardComplete);
    co_await call;
}

} // namespace qor
