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
    // Direct-mapped, one kilobyte per T (there is one cache per type asked about).
    static inline Entry entries[64];

    static Entry& Slot(const std::type_info* type)
    {
        // type_info objects lie close together and aligned alike, so their low address bits repeat:
        // a multiplicative hash spreads them over the slots.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return entries[(bits * 0x9E3779B97F4A7C15ull) >> (64 - 6)];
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
        auto& entry = Cache::Slot(type);
        if (entry.type != type)
        {
            T* cast = dynamic_cast<T*>(c);
            entry.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : Cache::kNotA;
            entry.type = type;
            return cast;
        }
        if (entry.offset == Cache::kNotA)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + entry.offset);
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
