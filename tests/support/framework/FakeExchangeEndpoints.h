#pragma once

#include <mutex>
#include <string>

namespace qor::testsupport
{

class FakeAppServices;

// The token exchange's two feeds on the static-content host (the paths that the default remote
// configuration names):
//
// - GET "/rewards/feed/prizes": the giveaway feed, by default DefaultPrizes();
// - GET "/rewards/feed/categories": the category feed, by default DefaultCategories();
// - GET "/v1/rewards/status" (app-services host): the mystery gift status, by default LockedGift();
// - GET "/rewards/wide.png": a picture kWidePictureWidth pixels wide and one high (PNG).
// - POST "/v1/rewards/entry" (app-services host): an entry purchase. By default the answer is made
//   from the request: the giveaway number read from a rules id "r-<number>" (0 otherwise), the
//   entries asked for, EntryPrice() tokens debited per entry from EntryBalance().
//
// Each answer's body and status can be set (any text: tests send unreadable ones, too). Handlers
// run on the server's thread; the answers are guarded by their own mutex.
class FakeExchangeEndpoints
{
public:
    static constexpr const char* kPrizesPath = "/rewards/feed/prizes";
    static constexpr const char* kCategoriesPath = "/rewards/feed/categories";
    static constexpr const char* kMysteryGiftPath = "/v1/rewards/status";
    static constexpr const char* kWidePicturePath = "/rewards/wide.png";
    static constexpr int kWidePictureWidth = 3;
    static constexpr const char* kEntryPath = "/v1/rewards/entry";

    explicit FakeExchangeEndpoints(FakeAppServices& fake);
    FakeExchangeEndpoints(const FakeExchangeEndpoints&) = delete;
    FakeExchangeEndpoints& operator=(const FakeExchangeEndpoints&) = delete;

    void SetPrizes(std::string body, int status = 200);
    void SetCategories(std::string body, int status = 200);
    void SetMysteryGift(std::string body, int status = 200);
    // A fixed answer for every purchase (any text); an empty body with status 200 goes back to the
    // answer made from the request.
    void SetEntryAnswer(std::string body, int status = 200);
    // The balance and price the made answer uses (10000 and 100 at first).
    void SetEntryAccount(long long balance, long long price);

    // Four live giveaways drawn in 2099: a weekly grand prize (category 9), a featured one, a
    // promotion and a default one.
    static std::string DefaultPrizes();
    // "All" (1), "Tech" (7) and the weekly grand prize (9, slug "weekly-grand-prize").
    static std::string DefaultCategories();
    // A status with both the tab and the lightbox locked, without messages.
    static std::string LockedGift();

private:
    mutable std::mutex _mutex;
    std::string _prizes;
    int _prizesStatus = 200;
    std::string _categories;
    int _categoriesStatus = 200;
    std::string _mysteryGift;
    int _mysteryGiftStatus = 200;
    std::string _entryAnswer;
    int _entryStatus = 200;
    long long _entryBalance = 10000;
    long long _entryPrice = 100;
};

} // namespace qor::testsupport
