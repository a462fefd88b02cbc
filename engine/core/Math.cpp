/*
 * Carries out the longer calculations behind the value types: building, combining and reading back
 * rotations, converting colours, and composing or inverting matrices. Quaternion and matrix
 * products both apply the right-hand operand first. Matrices are column-major, with the
 * translation in elements 12 to 14. Formulas that take a quaternion expect unit length and do not
 * normalise their input. No state is kept between calls.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // q = qy * qx * qz: z first, then x, then y.
    const float hx = xDeg * DEG2RAD * 0.5f, hy = yDeg * DEG2RAD * 0.5f, hz = zDeg * DEG2RAD * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float len = axis.magnitude();
    // A zero axis has no direction, so it gives no turn. Other axes are scaled to length 1, so
    // their length does not change the angle.
    if (len == 0) return identity();
    const Vector3 n = axis / len;
    const float h = degrees * DEG2RAD * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q×v) + 2q×(q×v)
    const Vector3 q{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) { return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    const Vector3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): rotation matrix of q = Ry * Rx * Rz.
    const float m21 = 2 * (y * z - w * x);  // -sin(x)
    const float sx = std::clamp(-m21, -1.0f, 1.0f);
    float ex, ey, ez;
    // Close to x = ±90 degrees (beyond about 89.74) y and z turn about the same axis and cannot be
    // told apart. The other branch gives the whole turn to y: Euler(90, 50, 20) reads back as
    // about (90, 30, 0).
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        ex = sx > 0 ? PI / 2 : -PI / 2;
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    auto wrap = [](float deg) {
        float d = std::fmod(deg, 360.0f);
        if (d < 0) d += 360.0f;
        // A tiny negative angle such as -0.0001 has become 359.9999 by now; snapping it to 0 keeps
        // rounding noise from looking like a full turn.
        if (d >= 359.9995f) d = 0;
        return d;
    };
    return {wrap(ex * RAD2DEG), wrap(ey * RAD2DEG), wrap(ez * RAD2DEG)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so flipping b makes the blend take the shorter arc.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    // For nearly equal rotations sin(theta) approaches 0 and dividing by it loses precision, so
    // the weights become linear. The normalisation at the end restores unit length.
    if (cosTheta > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        const float theta = std::acos(cosTheta);
        const float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    const float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / n, r.y / n, r.z / n, r.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as equal. Rounding can push the dot product past 1,
    // where acos would give NaN, hence the cap below. The result lies in 0 to 180.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * RAD2DEG;
}

Color Color::FromHex(const char* hex) {
    if (!hex || hex[0] != '#') return white();
    const size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return white();
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha stays 1 when only six digits are given: #FF8000 fills the first three channels with 1,
    // 128/255 and 0.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        const int hi = nibble(hex[1 + 2 * i]), lo = nibble(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return white();
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

Color32 Color32::From(Color c) {
    auto to8 = [](float v) {
        const double scaled = static_cast<double>(std::clamp(v, 0.0f, 1.0f)) * 255.0;
        return static_cast<uint8_t>(std::nearbyint(scaled));
    };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    const float x = r.x, y = r.y, z = r.z, w = r.w;
    Matrix4x4 out;
    float* m = out.m;
    // Each group of four is one column: a rotated axis times its scale. A point is therefore
    // scaled first, then rotated, then moved.
    m[0] = (1 - 2 * (y * y + z * z)) * s.x;
    m[1] = (2 * (x * y + z * w)) * s.x;
    m[2] = (2 * (x * z - y * w)) * s.x;
    m[3] = 0;
    m[4] = (2 * (x * y - z * w)) * s.y;
    m[5] = (1 - 2 * (x * x + z * z)) * s.y;
    m[6] = (2 * (y * z + x * w)) * s.y;
    m[7] = 0;
    m[8] = (2 * (x * z + y * w)) * s.z;
    m[9] = (2 * (y * z - x * w)) * s.z;
    m[10] = (1 - 2 * (x * x + y * y)) * s.z;
    m[11] = 0;
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    m[15] = 1;
    return out;
}

// Maps the box to -1..1 on each axis, with z = -n going to -1 and z = -f to 1. For l = 0 and r =
// 800, x = 200 gives 0.5 - 1 = -0.5. Opposite bounds must differ, because their differences are
// divisors.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 o;
    std::memset(o.m, 0, sizeof o.m);
    o.m[0] = 2 / (r - l);
    o.m[5] = 2 / (t - b);
    o.m[10] = -2 / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    o.m[15] = 1;
    return o;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z, m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    // Inverse of the 3×3 part by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Matrix4x4 r;
    // A singular matrix has no inverse; the caller then gets r's default value, the identity, with
    // no error reported.
    if (det == 0) return r;
    const float inv = 1 / det;
    r.m[0] = A * inv;
    r.m[1] = B * inv;
    r.m[2] = C * inv;
    r.m[4] = -(b * i - c * h) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[6] = -(a * h - b * g) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[9] = -(a * f - c * d) * inv;
    r.m[10] = (a * e - b * d) * inv;
    // The old offset goes through the inverted 3×3 part and is then negated: scale 2 with offset 6
    // becomes scale 0.5 with offset -3.
    const Vector3 t = r.MultiplyVector({m[12], m[13], m[14]});
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}

}  // namespace engine
