#pragma once

#include <mutex>
#include <string>

namespace qor::testsupport
{

class FakeAppServices;

// The level-up wheel's section of the fake app-services table, with settable answers (any text:
// tests send unreadable ones, too):
//
// - GET  "/v1/rewards/levelup"        a game (by default id "game-1", token "get-token-1")
// - POST "/v1/rewards/levelup/start"  a win (by default 500 tokens, token "start-token-1")
// - POST "/v1/rewards/levelup/end"    the award (by default 500 tokens awarded, balance 12,500)
//
// Failures go through the fake's own Fail. Handlers run on the server's thread; the answers are
// guarded by their own mutex.
class FakeLevelUpEndpoints
{
public:
    static constexpr const char* kGetPath = "/v1/rewards/levelup";
    static constexpr const char* kStartPath = "/v1/rewards/levelup/start";
    static constexpr const char* kEndPath = "/v1/rewards/levelup/end";

    explicit FakeLevelUpEndpoints(FakeAppServices& fake);
    FakeLevelUpEndpoints(const FakeLevelUpEndpoints&) = delete;
    FakeLevelUpEndpoints& operator=(const FakeLevelUpEndpoints&) = delete;

    void SetGame(std::string body);
    void SetStart(std::string body);
    void SetEnd(std::string body);

    static std::string Game(const std::string& id, const std::string& token);
    static std::string Win(int value, const std::string& token);
    static std::string NoWin(const std::string& token);
    static std::string End(int tokens, int awarded, const std::string& message);

private:
    mutable std::mutex _mutex;
    std::string _game;
    std::string _start;
    std::string _end;
};

} // namespace qor::testsupport
