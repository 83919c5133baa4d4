/*
 * Converts tweened values to and from plain float arrays, so that one componentwise interpolation
 * serves every type. Split spreads a value over the first Count floats, and Join rebuilds it from
 * the same order. Lerp4 works on such arrays: Set must fix the endpoints before At computes a
 * position between them.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine::detail
{

// Component access for the values a tween interpolates.
template <class T> struct ValueTraits;

template <> struct ValueTraits<float>
{
    static constexpr int Count = 1;
    static void Split(float v, float* out) { out[0] = v; }
    static float Join(const float* in) { return in[0]; }
};
template <> struct ValueTraits<int>
{
    static constexpr int Count = 1;
    static void Split(int v, float* out) { out[0] = static_cast<float>(v); }
    // Rounds rather than truncates: going from 0 to 10, progress 0.26 gives 2.6 and yields 3.
    static int Join(const float* in) { return Mathf::RoundToInt(in[0]); }
};
template <> struct ValueTraits<Vector2>
{
    static constexpr int Count = 2;
    static void Split(Vector2 v, float* out)
    {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vector2 Join(const float* in) { return {in[0], in[1]}; }
};
template <> struct ValueTraits<Vector3>
{
    static constexpr int Count = 3;
    static void Split(Vector3 v, float* out)
    {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vector3 Join(const float* in) { return {in[0], in[1], in[2]}; }
};
template <> struct ValueTraits<Color>
{
    static constexpr int Count = 4;
    static void Split(Color v, float* out)
    {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color Join(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// Interpolates componentwise from start to end; lands on the end (and start) values exactly.
struct Lerp4
{
    float start[4] = {};
    float end[4] = {};
    float change[4] = {};

    // From 2 with input 3, a relative move ends at 5 (change 3), an absolute one at 3 (change 1).
    void Set(int count, const float* from, const float* input, bool relative)
    {
        for (int i = 0; i < count; ++i)
        {
            start[i] = from[i];
            end[i] = relative ? from[i] + input[i] : input[i];
            change[i] = end[i] - start[i];
        }
    }
    void At(int count, float eased, int loops, float* out) const
    {
        // Endpoints are copied because start + change can miss end by a rounding error. Otherwise
        // finished loops add whole changes: start 2, change 3, eased 0.5, loops 1 gives 2 + 3 *
        // 1.5 = 6.5.
        if (loops == 0 && eased == 1.0f)
            for (int i = 0; i < count; ++i)
                out[i] = end[i];
        else if (loops == 0 && eased == 0.0f)
            for (int i = 0; i < count; ++i)
                out[i] = start[i];
        else
            for (int i = 0; i < count; ++i)
                out[i] = start[i] + change[i] * (eased + static_cast<float>(loops));
    }
};

} // namespace engine::detail
