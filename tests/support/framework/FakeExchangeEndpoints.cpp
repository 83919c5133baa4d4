/*
 * Serves the feeds, gift status and picture of a token exchange, and prices entry purchases. The
 * read routes return stored text with a stored code, while the purchase route returns a fixed
 * answer if one is set and otherwise computes one from the request body, the balance and the
 * price. Setters and handlers share one mutex, so body and code change together. The default
 * prizes, categories and purchase handler fit together through the category ids and the
 * "r-<number>" rules ids.
 */
#include "tests/support/framework/FakeExchangeEndpoints.h"

#include "tests/support/framework/FakeAppServices.h"

#include "engine/image/Texture.h"

#include "framework/records/PrizeEntry.h"
#include <cstdint>
#include <vector>

#include "engine/json/Reader.h"
#include "engine/json/Record.h"

#include <charconv>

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
    // This reply is built once, here, and needs no lock because nothing changes it later. Its
    // pixel data is 3 × 1 × 4 = 12 bytes of 0xff.
    fake.Route("GET", kWidePicturePath,
               Reply::Bytes(200,
                            engine::Texture(kWidePictureWidth, 1,
                                            std::vector<std::uint8_t>(
                                                static_cast<std::size_t>(kWidePictureWidth) * 4, 0xff))
                                .EncodePng(),
                            "image/png"));
    fake.Route("POST", kEntryPath,
               [this](const RecordedRequest& request)
               {
                   std::lock_guard lock(_mutex);
                   // Either a body or a code other than 200 selects the fixed answer, so
                   // SetEntryAnswer("", 500) gives a bare 500. The request body is not parsed in
                   // that case, so even a malformed purchase gets the fixed answer.
                   if (!_entryAnswer.empty() || _entryStatus != 200)
                       return Reply::Json(_entryStatus, _entryAnswer);
                   qor::Payloads::PostEntriesPayload asked;
                   if (!engine::json::FromJson(request.body, asked))
                       return Reply::Json(400, "{\"code\":400,\"title\":\"Bad Request\"}");
                   qor::Responses::PrizeEntryData answer;
                   // rfind with position 0 tests for a prefix. "r-101" is parsed from its third
                   // character and gives 101; if no digits follow the prefix, from_chars leaves
                   // the number at its initial value.
                   if (asked.rules_id.rfind("r-", 0) == 0)
                       std::from_chars(asked.rules_id.data() + 2,
                                       asked.rules_id.data() + asked.rules_id.size(), answer.giveaway_number);
                   answer.entries_awarded = asked.qty;
                   answer.tokens_debited = asked.qty * _entryPrice;
                   // Three entries at the initial price debit 300 and answer 9700 tokens. The
                   // stored balance is not reduced, so a second identical purchase answers 9700
                   // again; a test that needs a falling balance calls SetEntryAccount between
                   // purchases.
                   answer.tokens = _entryBalance - answer.tokens_debited;
                   return Reply::Json(200, engine::json::ToJson(answer));
               });
}

void FakeExchangeEndpoints::SetEntryAnswer(std::string body, int status)
{
    std::lock_guard lock(_mutex);
    _entryAnswer = std::move(body);
    _entryStatus = status;
}

void FakeExchangeEndpoints::SetEntryAccount(long long balance, long long price)
{
    std::lock_guard lock(_mutex);
    // Both numbers change under one lock, so a purchase is not computed from a new balance and an
    // old price.
    _entryBalance = balance;
    _entryPrice = price;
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
    // `categories` is pasted between the brackets as raw JSON, so "1,9" becomes [1,9]. The number
    // appears twice, as `giveaway_number` and in the rules id, which lets the purchase handler
    // recover 101 from "r-101".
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
    // These ids are the ones DefaultPrizes refers to: all four prizes are in 1, two in 7 and one
    // in 9. Changing an id here means changing it there too.
    return "{\"timestamp\":1,\"data\":[{\"id\":1,\"name\":\"All\",\"slug\":\"all\"},"
           "{\"id\":7,\"name\":\"Tech\",\"slug\":\"tech\"},"
           "{\"id\":9,\"name\":\"Weekly\",\"slug\":\"weekly-grand-prize\"}]}";
}

} // namespace qor::testsupport
