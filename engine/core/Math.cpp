/*
 * Computes the longer operations of the math types: hex colour parsing, rotations from and to
 * angles, and affine matrices. Angles enter and leave in degrees. Matrices keep element (row, c)
 * at m[c * 4 + row] and act on column vectors, so a product applies its right factor first, as the
 * quaternion product does. Euler and EulerAngles must keep the same axis order to stay inverses.
 */
#include "engine/core/Math.h"

namespace engine
{

std::optional<Color> Color::FromHexDigits(std::string_view hex)
{
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    const bool shortForm = n <= 4;
    int channel[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < (shortForm ? n : n / 2); ++i)
    {
        const int hi = HexDigitValue(hex[shortForm ? i : 2 * i]);
        // A short digit serves as both halves, so "8" gives 8 * 16 + 8 = 136; in the long form
        // "1A" gives 26.
        const int lo = HexDigitValue(hex[shortForm ? i : 2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channel[i] = hi * 16 + lo;
    }
    return FromBytes(channel[0], channel[1], channel[2], channel[3]);
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    // q = qy * qx * qz (z applied first).
    const Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
    const Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
    const Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

// The axis may have any length above 1e-5; a shorter one normalizes to zero. 90 degrees about z
// gives (0, 0, 0.7071, 0.7071).
Quaternion Quaternion::AngleAxis(float deg, Vector3 axis)
{
    const Vector3 n = axis.Normalized();
    const double half = static_cast<double>(deg) * 3.14159265358979323846 / 360.0;
    const float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

namespace
{
float WrapDegrees(double rad)
{
    double deg = rad * 180.0 / 3.14159265358979323846;
    deg = std::fmod(deg, 360.0);
    if (deg < 0)
        deg += 360.0;
    // A hair below a full turn reads as 0, such as -0.00001 wrapped to 359.99999.
    if (deg >= 359.9999)
        deg = 0;
    return static_cast<float>(deg);
}
} // namespace

Vector3 Quaternion::EulerAngles() const
{
    // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
    const double xx = x, yy = y, zz = z, ww = w;
    const double sinX = 2.0 * (ww * xx - yy * zz);
    double ex;
    double ey;
    double ez;
    // Near x = 90 or -90 degrees the y and z turns share one axis and only their combination is
    // known: y takes all of it and z becomes 0.
    if (std::fabs(sinX) >= 0.99999)
    {
        ex = std::copysign(3.14159265358979323846 / 2, sinX);
        ey = std::atan2(2.0 * (xx * zz - ww * yy) * -1.0, 1.0 - 2.0 * (yy * yy + zz * zz));
        ez = 0;
    }
    else
    {
        ex = std::asin(sinX);
        ey = std::atan2(2.0 * (xx * zz + ww * yy), 1.0 - 2.0 * (xx * xx + yy * yy));
        ez = std::atan2(2.0 * (xx * yy + ww * zz), 1.0 - 2.0 * (xx * xx + zz * zz));
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

// Equals q * v * inverse(q) for a unit quaternion, with two cross products. 90 degrees about z
// takes (1, 0, 0) to (0, 1, 0).
Vector3 Quaternion::operator*(Vector3 v) const
{
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

// q and -q are the same rotation, hence the absolute dot. Rotations closer than about 0.16 degrees
// give exactly 0.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return dot > 0.999999f ? 0.0f : std::acos(std::min(dot, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

// Scales, then rotates, then translates: each of the first three columns is a rotated axis times
// its scale. q must have unit length.
Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s)
{
    Matrix4x4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as directions and offsets need.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Affine inverse: invert the 3x3 part, then the translation.
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4x4 r;
    // A matrix that flattens space, such as one with a zero scale on an axis, has no inverse; the
    // result is the identity.
    if (std::fabs(det) < 1e-12f)
        return r;
    const float inv = 1.0f / det;
    r.m[0] = (e * i - f * h) * inv;
    r.m[4] = (c * h - b * i) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[1] = (f * g - d * i) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[9] = (c * d - a * f) * inv;
    r.m[2] = (d * h - e * g) * inv;
    r.m[6] = (b * g - a * h) * inv;
    r.m[10] = (a * e - b * d) * inv;
    const Vector3 t{m[12], m[13], m[14]};
    // Needs the 3x3 inverse filled in above: p' = A * p + t gives p = inv(A) * p' - inv(A) * t.
    const Vector3 it = r.MultiplyVector(t);
    r.m[12] = -it.x;
    r.m[13] = -it.y;
    r.m[14] = -it.z;
    return r;
}

} // namespace engine
