#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The one registry of static state. Every class that keeps state in statics registers its reset
// beside those statics, in its own source file:
//
//   VOR_REGISTER_STATICS("qor::Uninav", StaticState::Layer::Framework, &Uninav::ResetStatics)
//
// Test fixtures call StaticState::ResetAll() between tests instead of keeping lists of their own.
// Resets run layer by layer (engine, framework, game), and within a layer in the order of the owners'
// names, so the order never depends on which library was loaded first.
class StaticState
{
public:
    enum class Layer
    {
        Engine = 0,
        Framework = 1,
        Game = 2,
        App = 3,
    };

    using Reset = void (*)();

    // Adds a reset; a second registration of the same owner replaces the first (a class is one owner).
    // Answers true, so that it can initialise a constant at namespace scope.
    static bool Register(std::string_view owner, Layer layer, Reset reset);

    // Runs every registered reset.
    static void ResetAll();
    // Runs the resets of one layer only (a game fixture puts back the game and keeps the framework
    // that its framework scope set up).
    static void ResetLayer(Layer layer);

    // The owners registered so far, in reset order.
    static std::vector<std::string> Owners();
    static bool IsRegistered(std::string_view owner);
};

} // namespace engine

#define VOR_STATICS_CONCAT_INNER(a, b) a##b
#define VOR_STATICS_CONCAT(a, b) VOR_STATICS_CONCAT_INNER(a, b)
// Registers a reset from a source file at namespace scope (any namespace).
#define VOR_REGISTER_STATICS(owner, layer, reset)                                                          \
    [[maybe_unused]] static const bool VOR_STATICS_CONCAT(vorStaticsRegistered_, __LINE__) =                \
        ::engine::StaticState::Register(owner, layer, reset);
