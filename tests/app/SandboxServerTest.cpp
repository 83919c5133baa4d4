/*
 * Runs the sandbox server inside the test process and checks its answers, its host names and its
 * start-up errors. For the HTTPS test the fixture parses the server's start line, sets the
 * client's CA file from it and redirects port 443 of each named host to the loopback port.
 * Requests then use ordinary URLs and are pumped until an answer arrives. The tests of keys and
 * start-up options ask the server object directly, without a request.
 */
#include "app/sandbox/SandboxServer.h"

#include "tests/support/engine/Pump.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FakeGameEndpoints.h"
#include "tests/support/framework/FrameworkTestScope.h"

#include "game/data/UserStatusResponse.h"

#include "engine/json/Record.h"
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <sstream>

namespace
{

using Sandbox::SandboxServer;
using Sandbox::WordList;
using Env = qor::Qor::Environment;

// What the start line tells the app, read back the way a script would.
struct StartLine
{
    // Stays 0 when the line has no "port=" word, which Connect rejects.
    int port = 0;
    std::string caFile;
    std::vector<std::string> hosts;

    // Splits the line at whitespace and sorts the words by prefix, so their order is free and
    // unknown words are skipped. A line with "port=8443 hosts=a,b" gives port 8443, the hosts "a"
    // and "b", and an empty caFile.
    static StartLine Parse(const std::string& line)
    {
        StartLine parsed;
        std::istringstream words(line);
        for (std::string word; words >> word;)
        {
            if (word.rfind("port=", 0) == 0)
                parsed.port = std::stoi(word.substr(5));
            else if (word.rfind("ca-file=", 0) == 0)
                parsed.caFile = word.substr(8);
            else if (word.rfind("hosts=", 0) == 0)
            {
                std::istringstream names(word.substr(6));
                for (std::string name; std::getline(names, name, ',');)
                    parsed.hosts.push_back(name);
            }
        }
        return parsed;
    }
};

class SandboxServerTest : public ::testing::Test
{
protected:
    // Routes a client of the test's own to the sandbox from its start line alone, as the app does.
    void Connect(const SandboxServer& server)
    {
        const StartLine line = StartLine::Parse(server.StartLine());
        ASSERT_GT(line.port, 0);
        // With default options the server names five hosts; a host whose label is empty is left
        // out, as the "no promo host" case below shows.
        ASSERT_EQ(line.hosts.size(), 5u);
        _client.SetCaFile(line.caFile);
        // Only the connection target changes. The URL keeps the real host name, so the certificate
        // is still checked against that name.
        for (const std::string& host : line.hosts)
            _client.AddConnectTo(host, 443, "127.0.0.1", line.port);
    }

    std::optional<engine::HttpResponse> Get(const std::string& url)
    {
        // Filled by the callback while the client is pumped below. It stays empty if nothing
        // arrives within the time limit, so callers test it before they look at the response.
        std::optional<engine::HttpResponse> answer;
        auto keep = [&answer](engine::HttpResponse response) { answer = std::move(response); };
        engine::HttpRequestHandle handle =
            _client.Send(engine::HttpRequest(engine::HttpRequest::Method::Get, url), keep);
        // Long enough for a level to be made under the sanitizers.
        engine::testsupport::PumpUntil(
            _client, [&answer] { return answer.has_value(); }, 3000);
        return answer;
    }

    static SandboxServer::Options OptionsWithKey(std::uint64_t key)
    {
        SandboxServer::Options options;
        options.key = key;
        return options;
    }

    // Declared before the client, so it is set up first and torn down last, after the client is
    // gone.
    qor::testsupport::FrameworkTestScope _scope;
    engine::HttpClient _client;
};

TEST_F(SandboxServerTest, TheUserStatusNamesALevelOfTenPuzzlesSpelledFromTheirWheels)
{
    SandboxServer server(OptionsWithKey(42));
    ASSERT_TRUE(server.IsRunning()) << server.Error();
    Connect(server);
    // The order of the names matters: index 0 is the app-services host, index 1 the assets host.
    const std::string& appServices = server.HostNames()[0];
    const std::string& assets = server.HostNames()[1];

    auto status = Get("https://" + appServices + qor::testsupport::FakeGameEndpoints::kUserStatusPath);
    ASSERT_TRUE(status && status->Succeeded()) << (status ? status->error : "no answer");
    Responses::UserStatusResponse user;
    ASSERT_TRUE(engine::json::FromJson(status->Text(), user));
    // The slash after the host makes the match cover the whole name; a longer host that merely
    // begins the same way would fail.
    ASSERT_EQ(user.level_url.rfind("https://" + assets + "/", 0), 0u) << user.level_url;

    auto levelAnswer = Get(user.level_url);
    ASSERT_TRUE(levelAnswer && levelAnswer->Succeeded()) << (levelAnswer ? levelAnswer->error : "no answer");
    Responses::LevelDataResponse level;
    const auto parsed = engine::json::FromJson(levelAnswer->Text(), level);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(level.level, user.level);
    ASSERT_EQ(level.content.size(), 10u);
    for (const auto& puzzle : level.content)
    {
        SCOPED_TRACE(puzzle.game);
        std::string wheel;
        for (const std::string& letter : puzzle.content.letters)
        {
            // Asserted before letter[0] is read. The wheel is lowered because the spelling check
            // counts it against lower-case words.
            ASSERT_EQ(letter.size(), 1u);
            wheel += static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])));
        }
        ASSERT_GE(wheel.size(), 5u);
        ASSERT_FALSE(puzzle.content.theme_words.empty());
        for (const auto& theme : puzzle.content.theme_words)
            EXPECT_TRUE(WordList::CanSpell(WordList::CountLetters(wheel), WordList::CountLetters(theme.word)))
                << theme.word << " from " << wheel;
    }

    // The art and music the level names are on the assets host and answer there too.
    for (const std::string& url : {level.assets.background, level.music_assets.background})
    {
        SCOPED_TRACE(url);
        ASSERT_EQ(url.rfind("https://" + assets + "/", 0), 0u);
        auto media = Get(url);
        ASSERT_TRUE(media && media->Succeeded()) << (media ? media->error : "no answer");
        EXPECT_FALSE(media->body.empty());
    }
    // One request each for the status, the level, the background picture and the background music.
    EXPECT_EQ(server.RequestCount(), 4u);
}

TEST_F(SandboxServerTest, TheSameKeyMakesTheSameLevelsAndAnotherKeyOthers)
{
    SandboxServer a(OptionsWithKey(7)), b(OptionsWithKey(7)), c(OptionsWithKey(8));
    ASSERT_TRUE(a.IsRunning() && b.IsRunning() && c.IsRunning()) << a.Error();
    // All three servers get the same host, so the links in the levels cannot differ and only the
    // key can make the JSON unequal.
    const std::string host = a.HostNames()[1];
    EXPECT_EQ(engine::json::ToJson(a.Level(2, host)), engine::json::ToJson(b.Level(2, host)));
    EXPECT_NE(engine::json::ToJson(a.Level(2, host)), engine::json::ToJson(c.Level(2, host)));
    // Kept, not made again: the same answer a second time.
    EXPECT_EQ(engine::json::ToJson(a.Level(2, host)), engine::json::ToJson(a.Level(2, host)));
}

TEST_F(SandboxServerTest, AnswersForTheAppsHostsOfTheChosenEnvironmentOrRefusesNamesItCannotCertify)
{
    const qor::Utils::AppServicesHosts served = qor::testsupport::FakeAppServices::TestHosts({});
    qor::Utils::AppServicesHosts foreign = served;
    // Changing the domain alone is enough for the server to refuse to start, even in the Dev
    // environment.
    foreign.productionDomain = "elsewhere.example";
    qor::Utils::AppServicesHosts partial = served;
    partial.promoLabel.clear();

    struct Case
    {
        const char* name;
        qor::Utils::AppServicesHosts hosts;
        Env env;
        bool runs;
        // 0 for a server that does not start: it then lists no names at all.
        std::size_t hostCount;
    };
    const Case cases[] = {
        {"the fake's names, Qa", served, Env::Qa, true, 5},
        {"the fake's names, Prod", served, Env::Prod, true, 5},
        {"no promo host", partial, Env::Stg, true, 4},
        {"another domain", foreign, Env::Dev, false, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SandboxServer::Options options;
        options.environment = test.env;
        options.appHosts = test.hosts;
        SandboxServer server(options);
        EXPECT_EQ(server.IsRunning(), test.runs) << server.Error();
        // Asserted, not just expected, because the running cases index the first name below.
        ASSERT_EQ(server.HostNames().size(), test.hostCount);
        if (!test.runs)
        {
            // The error has to contain the host name that was refused. There are no names to
            // compare after that, so the loop moves on.
            EXPECT_NE(server.Error().find(
                          test.hosts.HostName(qor::Utils::AppServicesHosts::Role::AppServices, test.env)),
                      std::string::npos)
                << server.Error();
            continue;
        }
        EXPECT_EQ(server.HostNames()[0],
                  test.hosts.HostName(qor::Utils::AppServicesHosts::Role::AppServices, test.env));
        // The comma after the first name shows that it is listed whole and that another host
        // follows it.
        EXPECT_NE(server.StartLine().find("hosts=" + server.HostNames()[0] + ","), std::string::npos);
    }
}

TEST_F(SandboxServerTest, AMissingWordListIsAnErrorNotACrash)
{
    SandboxServer::Options options;
    // The path lies in the test's own data folder, where this test creates no such file, so
    // loading the words fails. The server must then report the reason and keep port 0 instead of
    // listening.
    options.wordListPath = _scope.DataFolder().File("no-words.txt");
    SandboxServer server(options);
    EXPECT_FALSE(server.IsRunning());
    EXPECT_NE(server.Error().find("word list"), std::string::npos);
    EXPECT_EQ(server.Port(), 0);
}

} // namespace
