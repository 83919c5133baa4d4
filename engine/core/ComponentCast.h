#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <typeinfo>

namespace engine
{

namespace detail
{

// dynamic_cast<T*> from a component, remembered per most-derived class: the T part of an object sits
// at the same offset in every object of its class, so the cast is made once per class and T and then
// replaced by an addition. The cache holds facts about classes, never about a run, so nothing resets
// it. (Component look-ups run in per-frame paths, where a failing dynamic_cast is costly.)
template <class T>
struct ComponentCastCache
{
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    struct Entry
    {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNotA;
    };
    // Two-way set associative, one kilobyte per T (there is one cache per type asked about): two
    // classes met together (the components of one object) that hash alike keep both their entries
    // instead of pushing each other out on every look-up.
    static inline Entry entries[64];

    static Entry* Pair(const std::type_info* type)
    {
        // type_info objects lie close together and aligned alike, so their low address bits repeat:
        // a multiplicative hash spreads them over the pairs.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return &entries[((bits * 0x9E3779B97F4A7C15ull) >> (64 - 5)) * 2];
    }

    // The entry of `type`, or null when the class is not cached.
    static const Entry* Find(const std::type_info* type)
    {
        const Entry* pair = Pair(type);
        if (pair[0].type == type)
            return &pair[0];
        if (pair[1].type == type)
            return &pair[1];
        return nullptr;
    }

    // Makes the cast for a class not cached and remembers it in the pair's first place (the entry
    // there moves to the second). Kept out of line, so that the cached path inlines.
    [[gnu::noinline]] static T* Fill(Component* c, const std::type_info* type)
    {
        T* cast = dynamic_cast<T*>(c);
        Entry* pair = Pair(type);
        pair[1] = pair[0];
        pair[0] = {type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : kNotA};
        return cast;
    }
};

template <class T>
T* ComponentCast(Component* c)
{
    if (c == nullptr)
        return nullptr;
    if constexpr (std::is_same_v<T, Component>)
        return c;
    else
    {
        using Cache = ComponentCastCache<T>;
        const std::type_info* type = &typeid(*c);
        const auto* entry = Cache::Find(type);
        if (entry == nullptr)
            return Cache::Fill(c, type);
        if (entry->offset == Cache::kNotA)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + entry->offset);
    }
}

// A small process-wide number per type asked about (component classes and the interfaces they
// implement), handed out on first use: the runtime keeps its per-type look-up caches in a vector
// indexed by it, so a look-up by type hashes nothing.
int NextComponentTypeId();

template <class T>
int ComponentTypeId()
{
    static const int id = NextComponentTypeId();
    return id;
}

} // namespace detail

} // namespace engine
