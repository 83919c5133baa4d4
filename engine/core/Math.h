/*
 * Value types for single-precision math: scalar helpers, vectors, colours, rotations, rectangles
 * and affine matrices, as plain structs without shared state. Short operations are inline here and
 * the longer ones are in Math.cpp. The plain Lerp functions clamp t to [0, 1] through Mathf before
 * they blend, while the Unclamped ones extrapolate. The == operators compare components exactly;
 * Mathf::Approximately is the comparison with a tolerance. Rotations are built from degrees and
 * feed Matrix4x4::TRS, which joins them with a position and a scale.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace engine
{

// Small float helpers shared by the layer (single precision, as the game works in floats).
struct Mathf
{
    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;
    // The smallest normal float, not the spacing of floats around 1: adding it to an ordinary
    // value changes nothing.
    static constexpr float Epsilon = 1.17549435e-38f;

    // Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    // Stops at the ends: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped gives 25.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The fraction of the way from a to b at which v lies: InverseLerp(10, 20, 15) is 0.5. The
    // ends may be in falling order; equal ends give 0 instead of a division by zero.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static bool Approximately(float a, float b)
    {
        // The tolerance grows with the larger magnitude and is about 0.001 for values near 1000.
        // The Epsilon term keeps it above zero, so that two zeros still pass the strict
        // comparison.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Rounds half to even, as the game's engine does for Round and RoundToInt.
    static float Round(float v) { return std::nearbyint(v); }
    // 2.5 gives 2 and 3.5 gives 4 in the default rounding mode. The result must fit an int, as for
    // the two below.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // Goes towards negative infinity: -0.5 gives -1, where a plain cast would give 0.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // The shortest signed difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target)
    {
        // The remainder keeps the sign of the difference and lies within one turn, so a single
        // correction is enough: from 350 to 10 it is -340, which becomes 20.
        float delta = std::fmod(target - current, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        else if (delta < -180.0f)
            delta += 360.0f;
        return delta;
    }
    // Wraps t into a cycle, negative values too: Repeat(-1, 3) is -1 + 3 = 2. length must be
    // positive. The clamp absorbs rounding errors, so the result can equal length itself.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
};

struct Vector2
{
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Enough to compare lengths without a square root; the limit must then be squared as well.
    float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const
    {
        float m = Magnitude();
        // A vector no longer than 1e-5 gives zero instead of dividing by almost nothing, so the
        // result is not of unit length in every case.
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3
{
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is taken, with z = 0. The way back
    // loses z and has to be written out.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 XY() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const
    {
        float m = Magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: Cross of the x and y axes is the z axis, and swapped arguments give its
    // negative.
    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4
{
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// The value of a hexadecimal digit of either case, or -1 when `c` is none.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// RGBA in [0, 1].
struct Color
{
    // Alpha starts at 1, so a default colour is opaque black; Clear() is the transparent one.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0..255 channels.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255)
    {
        // Nothing is clamped: a channel of 510 becomes 2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // From hexadecimal digits "RGB", "RGBA" (each digit doubled), "RRGGBB" or "RRGGBBAA"; alpha is
    // opaque when left out. Any other length or a non-hex digit gives nothing.
    static std::optional<Color> FromHexDigits(std::string_view hex);
    // An HTML colour: "#" and hexadecimal digits as FromHexDigits reads them ("#rgb", "#rgba",
    // "#rrggbb", "#rrggbbaa"), or one of HTML's colour names ("red", "darkslategrey" ...), of any
    // case. Anything else gives nothing, so that the caller keeps its colour.
    static std::optional<Color> FromHtml(std::string_view text);
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Alpha is blended like the other channels. A t outside [0, 1] can push channels out of their
    // range.
    static Color LerpUnclamped(Color a, Color b, float t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
};

// A rotation as a quaternion. Its operations expect unit length and do not restore it, so rounding
// errors add up over long chains of products.
struct Quaternion
{
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    // The conjugate, which is the inverse only at unit length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // a * b turns by b first and then by a; swapping the factors generally gives another rotation.
    Quaternion operator*(const Quaternion& q) const
    {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const;
    static float Angle(const Quaternion& a, const Quaternion& b);
    // q and -q differ here, though they are the same rotation and Angle gives 0 between them.
    constexpr bool operator==(const Quaternion&) const = default;
};

struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    // The lower edges belong to the rectangle and the upper ones do not: with x = 0 and width =
    // 10, 0 is inside and 10 is outside. A zero or negative size contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// Column-major 4x4 affine matrix (only what transforms need).
struct Matrix4x4
{
    // Column after column: m[0..2], m[4..6] and m[8..10] are where the three axes go, and
    // m[12..14] is the translation. The point and vector methods do not read the bottom row, so it
    // has to stay 0, 0, 0, 1.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
};

} // namespace engine
