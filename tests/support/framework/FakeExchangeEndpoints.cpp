#include "tests/support/framework/FakeExchangeEndpoints.h"

#include "tests/support/framework/FakeAppServices.h"

#include "engine/image/Texture.h"

#include <cstdint>
#include <vector>

namespace qor::testsupport
{

using engine::testsupport::Reply;

FakeExchangeEndpoints::FakeExchangeEndpoints(FakeAppServices& fake)
    : _prizes(DefaultPrizes()), _categories(DefaultCategories()), _mysteryGift(LockedGift())
{
    fake.Route("GET", kPrizesPath,
               [this](const RecordedRequest&)
               {
                   std::lock_guard lock(_mutex);
                   return Reply::Json(_prizesStatus, _prizes);
               });
    fake.Route("GET", kCategoriesPath,
               [this](const RecordedRequest&)
               {
                   std::lock_guard lock(_mutex);
                   return Reply::Json(_categoriesStatus, _categories);
               });
    fake.Route("GET", kMysteryGiftPath,
               [this](const RecordedRequest&)
               {
                   std::lock_guard lock(_mutex);
                   return Reply::Json(_mysteryGiftStatus, _mysteryGift);
               });
    fake.Route("GET", kWidePicturePath,
               Reply::Bytes(200,
                            engine::Texture(kWidePictureWidth, 1,
                                            std::vector<std::uint8_t>(
                                                static_cast<std::size_t>(kWidePictureWidth) * 4, 0xff))
                                .EncodePng(),
                            "image/png"));
}

void FakeExchangeEndpoints::SetPrizes(std::string body, int status)
{
    std::lock_guard lock(_mutex);
    _prizes = std::move(body);
    _prizesStatus = status;
}

void FakeExchangeEndpoints::SetCategories(std::string body, int status)
{
    std::lock_guard lock(_mutex);
    _categories = std::move(body);
    _categoriesStatus = status;
}

void FakeExchangeEndpoints::SetMysteryGift(std::string body, int status)
{
    std::lock_guard lock(_mutex);
    _mysteryGift = std::move(body);
    _mysteryGiftStatus = status;
}

std::string FakeExchangeEndpoints::LockedGift()
{
    return "{\"code\":0,\"module\":{\"isLocked\":true},\"lightbox\":{\"isLocked\":true}}";
}

std::string FakeExchangeEndpoints::DefaultPrizes()
{
    const auto prize = [](int number, const char* name, const char* style, const char* categories, int cash)
    {
        return std::string("{\"prize_name\":\"") + name + "\",\"image\":\"\",\"unlock_level\":\"Bronze\","
               "\"unlock_vip_status\":\"\",\"tokens_per_entry\":100,\"drawing_date\":\"2099-01-01T00:00:00Z\","
               "\"promotion_end\":\"2098-12-31T00:00:00Z\",\"giveaway_number\":" + std::to_string(number) +
               ",\"cash_value\":" + std::to_string(cash) + ",\"rules_id\":\"r-" + std::to_string(number) +
               "\",\"module_style\":\"" + style + "\",\"status\":\"enabled\",\"category_id\":[" + categories + "]}";
    };
    return "{\"data\":[" + prize(101, "Weekly Car", "default", "1,9", 30000) + "," +
           prize(102, "Featured Phone", "featured", "1,7", 900) + "," +
           prize(103, "Promo Watch", "promotion", "1,7", 300) + "," + prize(104, "Gift Card", "default", "1", 50) +
           "]}";
}

std::string FakeExchangeEndpoints::DefaultCategories()
{
    return "{\"timestamp\":1,\"data\":[{\"id\":1,\"name\":\"All\",\"slug\":\"all\"},"
           "{\"id\":7,\"name\":\"Tech\",\"slug\":\"tech\"},"
           "{\"id\":9,\"name\":\"Weekly\",\"slug\":\"weekly-grand-prize\"}]}";
}

} // namespace qor::testsupport
