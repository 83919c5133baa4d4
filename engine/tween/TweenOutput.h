#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/ValueTraits.h"

#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::detail
{

// What a tween writes at each step: the setter of a value tween with the component values it moves
// between, or the driver of any other tween (transforms, shakes, paths). Which of them it holds is
// kept by the owner (TweenState::kind) and passed in, so that the setter and its values fill one
// cache line and a step calls the setter directly, without a virtual call in between.
class TweenOutput
{
public:
    enum class Kind : std::uint8_t
    {
        None, // writes nothing (delayed calls, sequences)
        Float,
        Int,
        Vector2,
        Vector3,
        Color,
        Driver
    };

    template <class T> static constexpr Kind KindOf()
    {
        if constexpr (std::is_same_v<T, float>)
            return Kind::Float;
        else if constexpr (std::is_same_v<T, int>)
            return Kind::Int;
        else if constexpr (std::is_same_v<T, engine::Vector2>)
            return Kind::Vector2;
        else if constexpr (std::is_same_v<T, engine::Vector3>)
            return Kind::Vector3;
        else
        {
            static_assert(std::is_same_v<T, engine::Color>);
            return Kind::Color;
        }
    }

    static int Count(Kind kind)
    {
        switch (kind)
        {
        case Kind::Float:
        case Kind::Int:
            return 1;
        case Kind::Vector2:
            return 2;
        case Kind::Vector3:
            return 3;
        case Kind::Color:
            return 4;
        case Kind::None:
        case Kind::Driver:
            break;
        }
        return 0;
    }

    // Empty (Kind::None). The owner destroys what it holds with Reset.
    TweenOutput() : _driver(nullptr) {}
    ~TweenOutput() {}
    TweenOutput(const TweenOutput&) = delete;
    TweenOutput& operator=(const TweenOutput&) = delete;

    // Both expect an empty output.
    template <class T> void SetSetter(std::function<void(T)> setter)
    {
        new (&Setter<T>()) std::function<void(T)>(std::move(setter));
    }
    void SetDriver(TweenDriver* driver) { _driver = driver; }

    TweenDriver* Driver() const { return _driver; }

    // Destroys the setter or driver of `kind`; the output is empty afterwards.
    void Reset(Kind kind)
    {
        switch (kind)
        {
        case Kind::Float:
            _float.~function();
            break;
        case Kind::Int:
            _int.~function();
            break;
        case Kind::Vector2:
            _vector2.~function();
            break;
        case Kind::Vector3:
            _vector3.~function();
            break;
        case Kind::Color:
            _color.~function();
            break;
        case Kind::Driver:
            delete _driver;
            break;
        case Kind::None:
            break;
        }
        _driver = nullptr;
    }

    // Takes over what `other` holds (of `kind`), leaving `other` empty. This output must be empty.
    void TakeFrom(Kind kind, TweenOutput& other)
    {
        switch (kind)
        {
        case Kind::Float:
            SetSetter<float>(std::move(other._float));
            break;
        case Kind::Int:
            SetSetter<int>(std::move(other._int));
            break;
        case Kind::Vector2:
            SetSetter<engine::Vector2>(std::move(other._vector2));
            break;
        case Kind::Vector3:
            SetSetter<engine::Vector3>(std::move(other._vector3));
            break;
        case Kind::Color:
            SetSetter<engine::Color>(std::move(other._color));
            break;
        case Kind::Driver:
            _driver = std::exchange(other._driver, nullptr);
            return;
        case Kind::None:
            return;
        }
        for (int i = 0; i < 4; ++i)
        {
            start[i] = other.start[i];
            end[i] = other.end[i];
        }
        other.Reset(kind);
    }

    // Writes the value at `eased` progress of the current loop plus `loops` whole changes
    // (incremental loops). Lands on the start and end values exactly.
    [[gnu::always_inline]] void Apply(Kind kind, float eased, int loops) const
    {
        switch (kind)
        {
        case Kind::Float:
            Write(_float, eased, loops);
            break;
        case Kind::Int:
            Write(_int, eased, loops);
            break;
        case Kind::Vector2:
            Write(_vector2, eased, loops);
            break;
        case Kind::Vector3:
            Write(_vector3, eased, loops);
            break;
        case Kind::Color:
            Write(_color, eased, loops);
            break;
        case Kind::Driver:
            _driver->Apply(eased, loops);
            break;
        case Kind::None:
            break;
        }
    }

    // Value tweens: the components at the start and at the end of a loop.
    float start[4] = {};
    float end[4] = {};

private:
    template <class T> std::function<void(T)>& Setter()
    {
        if constexpr (std::is_same_v<T, float>)
            return _float;
        else if constexpr (std::is_same_v<T, int>)
            return _int;
        else if constexpr (std::is_same_v<T, engine::Vector2>)
            return _vector2;
        else if constexpr (std::is_same_v<T, engine::Vector3>)
            return _vector3;
        else
            return _color;
    }

    template <class T>
    [[gnu::always_inline]] void Write(const std::function<void(T)>& setter, float eased, int loops) const
    {
        if (!setter)
            return;
        using Traits = ValueTraits<T>;
        float v[4];
        if (loops == 0 && eased == 1.0f)
            for (int i = 0; i < Traits::Count; ++i)
                v[i] = end[i];
        else if (loops == 0 && eased == 0.0f)
            for (int i = 0; i < Traits::Count; ++i)
                v[i] = start[i];
        else
            for (int i = 0; i < Traits::Count; ++i)
                v[i] = start[i] + (end[i] - start[i]) * (eased + static_cast<float>(loops));
        setter(Traits::Join(v));
    }

    union
    {
        std::function<void(float)> _float;
        std::function<void(int)> _int;
        std::function<void(engine::Vector2)> _vector2;
        std::function<void(engine::Vector3)> _vector3;
        std::function<void(engine::Color)> _color;
        TweenDriver* _driver; // owned
    };
};

static_assert(sizeof(TweenOutput) == 64, "a value tween's setter and values fill one cache line");

} // namespace engine::detail
