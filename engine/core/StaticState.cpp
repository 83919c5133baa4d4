#include "engine/core/StaticState.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace engine
{
namespace
{

struct Entry
{
    std::string owner;
    StaticState::Layer layer;
    StaticState::Reset reset;
};

// Function-local so that registrations from other translation units' static initialisers find it
// constructed, whatever the order in which the libraries are initialised.
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

// Reset order: by layer, then by owner.
bool ComesBefore(const Entry& a, const Entry& b)
{
    return std::tie(a.layer, a.owner) < std::tie(b.layer, b.owner);
}

} // namespace

bool StaticState::Register(std::string_view owner, Layer layer, Reset reset)
{
    // Kept in reset order as entries come: the static initialisers register one at a time.
    auto& entries = Entries();
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.owner == owner; });
    if (found != entries.end())
        entries.erase(found);
    Entry entry{std::string(owner), layer, reset};
    entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, ComesBefore), std::move(entry));
    return true;
}

namespace
{

void RunResets(const std::optional<StaticState::Layer>& only)
{
    // A reset may not register anything, but copy anyway so that a registration from a reset (a
    // lazily loaded library) cannot invalidate the walk.
    const std::vector<Entry> entries = Entries();
    for (const auto& entry : entries)
        if (entry.reset && (!only || entry.layer == *only))
            entry.reset();
}

} // namespace

void StaticState::ResetAll()
{
    RunResets(std::nullopt);
}

void StaticState::ResetLayer(Layer layer)
{
    RunResets(layer);
}

std::vector<std::string> StaticState::Owners()
{
    std::vector<std::string> owners;
    for (const auto& entry : Entries())
        owners.push_back(entry.owner);
    return owners;
}

bool StaticState::IsRegistered(std::string_view owner)
{
    const auto& entries = Entries();
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.owner == owner; });
}

} // namespace engine
