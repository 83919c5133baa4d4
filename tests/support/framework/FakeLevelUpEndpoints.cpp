/*
 * Answers the three level-up requests with stored JSON texts, one for each step: get, start and
 * end. The constructor fills them with defaults and installs the routes, and the setters swap a
 * text for later requests. One mutex guards all three, and nothing tracks the order of the calls,
 * so a step can be requested on its own. The static builders make bodies to pass to the setters.
 */
#include "tests/support/framework/FakeLevelUpEndpoints.h"

#include "tests/support/framework/FakeAppServices.h"

namespace qor::testsupport
{

FakeLevelUpEndpoints::FakeLevelUpEndpoints(FakeAppServices& fake)
    : _game(Game("game-1", "get-token-1")), _start(Win(500, "start-token-1")),
      _end(End(12500, 500, "You won 500 tokens!"))
{
    // The pointer to member names which text to send, and it is read at request time, so a later
    // setter call shows in the next answer.
    const auto route = [this](std::string FakeLevelUpEndpoints::*body)
    {
        return [this, body](const RecordedRequest&)
        {
            std::lock_guard lock(_mutex);
            return Reply::Json(200, this->*body);
        };
    };
    fake.Route("GET", kGetPath, route(&FakeLevelUpEndpoints::_game));
    fake.Route("POST", kStartPath, route(&FakeLevelUpEndpoints::_start));
    fake.Route("POST", kEndPath, route(&FakeLevelUpEndpoints::_end));
}

void FakeLevelUpEndpoints::SetGame(std::string body)
{
    std::lock_guard lock(_mutex);
    _game = std::move(body);
}

void FakeLevelUpEndpoints::SetStart(std::string body)
{
    std::lock_guard lock(_mutex);
    _start = std::move(body);
}

void FakeLevelUpEndpoints::SetEnd(std::string body)
{
    std::lock_guard lock(_mutex);
    _end = std::move(body);
}

std::string FakeLevelUpEndpoints::Game(const std::string& id, const std::string& token)
{
    // Arguments are inserted without escaping, so a quote in them makes the JSON unreadable.
    return "{\"id\":\"" + id + "\",\"security_token\":\"" + token + "\",\"title\":\"Level up\"}";
}

std::string FakeLevelUpEndpoints::Win(int value, const std::string& token)
{
    return "{\"is_winner\":true,\"wins\":[{\"type\":\"tokens\",\"value\":" + std::to_string(value) +
        "}],\"message\":\"\",\"security_token\":\"" + token + "\"}";
}

std::string FakeLevelUpEndpoints::NoWin(const std::string& token)
{
    return "{\"is_winner\":false,\"wins\":[],\"message\":\"\",\"security_token\":\"" + token + "\"}";
}

std::string FakeLevelUpEndpoints::End(int tokens, int awarded, const std::string& message)
{
    // The one balance fills both the current and the all-time total; the awarded amount is not
    // added to it.
    return "{\"tokens\":" + std::to_string(tokens) + ",\"tokens_alltime\":" + std::to_string(tokens) +
        ",\"tokens_awarded\":" + std::to_string(awarded) + ",\"message\":\"" + message + "\"}";
}

} // namespace qor::testsupport
