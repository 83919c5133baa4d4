/*
 * Checks a registry of reset functions, each kept under an owner's name and a layer. Small
 * functions write their names into a shared list; the test runs the registry, whole or by layer,
 * and compares the order in which they were called.
 */
#include "engine/core/StaticState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::string> calls;

void ResetGameB() { calls.push_back("game-b"); }
void ResetGameA() { calls.push_back("game-a"); }
void ResetEngine() { calls.push_back("engine"); }
void ResetFramework() { calls.push_back("framework"); }
void ResetFrameworkAgain() { calls.push_back("framework-again"); }

// Registered out of order on purpose: the registry orders by layer, then by owner.
VOR_REGISTER_STATICS("test::GameB", engine::StaticState::Layer::Game, &ResetGameB)
VOR_REGISTER_STATICS("test::GameA", engine::StaticState::Layer::Game, &ResetGameA)
VOR_REGISTER_STATICS("test::Framework", engine::StaticState::Layer::Framework, &ResetFramework)
VOR_REGISTER_STATICS("test::Engine", engine::StaticState::Layer::Engine, &ResetEngine)

std::vector<std::string> TestCallsOnly(const std::vector<std::string>& all)
{
    // The registry serves the whole process and may hold entries of other code linked into the
    // tests, so only the names used here are compared.
    std::vector<std::string> out;
    for (const auto& c : all)
        if (c == "engine" || c == "framework" || c == "framework-again" || c == "game-a" || c == "game-b")
            out.push_back(c);
    return out;
}

} // namespace

TEST(StaticStateTest, ResetsRunByLayerThenOwnerAndAReRegistrationReplaces)
{
    ASSERT_TRUE(engine::StaticState::IsRegistered("test::GameA"));
    EXPECT_FALSE(engine::StaticState::IsRegistered("test::Nobody"));

    calls.clear();
    engine::StaticState::ResetAll();
    EXPECT_EQ(TestCallsOnly(calls), (std::vector<std::string>{"engine", "framework", "game-a", "game-b"}));

    // The same owner name replaces the earlier entry, so "framework" must be missing from the next
    // list.
    engine::StaticState::Register("test::Framework", engine::StaticState::Layer::Framework, &ResetFrameworkAgain);
    calls.clear();
    engine::StaticState::ResetAll();
    EXPECT_EQ(TestCallsOnly(calls), (std::vector<std::string>{"engine", "framework-again", "game-a", "game-b"}));
    // The first function is put back because the registry outlives this test.
    engine::StaticState::Register("test::Framework", engine::StaticState::Layer::Framework, &ResetFramework);

    calls.clear();
    engine::StaticState::ResetLayer(engine::StaticState::Layer::Game);
    EXPECT_EQ(TestCallsOnly(calls), (std::vector<std::string>{"game-a", "game-b"}));
}
