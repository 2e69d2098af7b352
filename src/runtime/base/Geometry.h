#pragma once

#include <array>
#include <optional>

// The values of 2D and 3D space. The world is left-handed: +x right, +y up, +z forward.
// Angles are in degrees. Every value starts as zero, or as the identity.

namespace kelvos {

struct Vec3;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}
    // Drops z.
    constexpr explicit Vec2(const Vec3& v);

    static constexpr Vec2 Zero() { return {}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }

    float Length() const;
    constexpr float LengthSquared() const { return x * x + y * y; }
    // Zero for a vector too short to have a direction.
    Vec2 Normalized() const;

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator*(Vec2 v) const { return {x * v.x, y * v.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 v) { return *this = *this + v; }
    constexpr Vec2& operator-=(Vec2 v) { return *this = *this - v; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr Vec2& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr explicit Vec3(Vec2 v, float z = 0.0f) : x(v.x), y(v.y), z(z) {}

    static constexpr Vec3 Zero() { return {}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }

    float Length() const;
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    // Zero for a vector too short to have a direction.
    Vec3 Normalized() const;

    constexpr float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }
    constexpr float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(Vec3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(Vec3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 operator*(Vec3 v) const { return {x * v.x, y * v.y, z * v.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 v) { return *this = *this + v; }
    constexpr Vec3& operator-=(Vec3 v) { return *this = *this - v; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }
    // Exact; see NearlyEqual.
    constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec2::Vec2(const Vec3& v) : x(v.x), y(v.y) {}

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vec4(Vec3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    static constexpr Vec4 Zero() { return {}; }

    constexpr Vec3 Xyz() const { return {x, y, z}; }

    constexpr Vec4 operator+(Vec4 v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vec4 operator-(Vec4 v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vec4&) const = default;
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Cross(Up, Forward) is Right.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Distance(Vec2 a, Vec2 b);
float Distance(Vec3 a, Vec3 b);
// The unsigned angle between two directions, 0 to 180.
float Angle(Vec2 a, Vec2 b);
float Angle(Vec3 a, Vec3 b);
// Whether two points are closer than rounding noise (1e-5).
bool NearlyEqual(Vec2 a, Vec2 b);
bool NearlyEqual(Vec3 a, Vec3 b);
Vec3 ComponentMin(Vec3 a, Vec3 b);
Vec3 ComponentMax(Vec3 a, Vec3 b);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

// `t` is clamped to 0..1.
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec4 Lerp(Vec4 a, Vec4 b, float t);
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);

// The same angle in 0..360.
float WrapAngle(float degrees);
// The shortest turn from one angle to another, -180 to 180.
float DeltaAngle(float from, float to);
// Interpolates along the shortest turn; `t` is clamped.
float LerpAngle(float from, float to, float t);

// One step of a critically damped spring that arrives in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float dt);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);

// A rotation. `a * b` applies b first. Positive yaw turns +z toward +x; positive pitch looks down.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quat Identity() { return {}; }
    // Rolls about z, then pitches about x, then yaws about y.
    static Quat Euler(float pitch, float yaw, float roll);
    static Quat Euler(Vec3 angles);
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Turns +z to `forward`; the identity when `forward` is zero.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat FromToRotation(Vec3 from, Vec3 to);

    // Pitch, yaw and roll, each in 0..360.
    Vec3 EulerAngles() const;
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    Quat operator*(Quat other) const;
    Vec3 operator*(Vec3 v) const;
    Quat& operator*=(Quat other) { return *this = *this * other; }
    constexpr bool operator==(const Quat&) const = default;
};

// Both take the shorter way round and clamp `t`; Lerp is the cheap, normalised blend.
Quat Slerp(Quat a, Quat b, float t);
Quat Lerp(Quat a, Quat b, float t);
float Angle(Quat a, Quat b);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// A 4x4 matrix, stored column by column. `a * b` applies b first.
struct Mat4 {
    std::array<float, 16> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 offset);
    static Mat4 Scaling(Vec3 scale);
    // Scales, then rotates, then moves.
    static Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);
    // Both projections are for a view space that looks down -z.
    static Mat4 Perspective(float verticalFov, float aspect, float nearPlane, float farPlane);
    static Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    Vec3 Column(int index) const;
    // Of the upper 3x3: negative when the matrix mirrors, zero when it flattens.
    float Determinant() const;
    // Nothing for a matrix that flattens space, such as a scale of 0.
    std::optional<Mat4> Inverse() const;

    // Includes the translation and the perspective divide.
    Vec3 MultiplyPoint(Vec3 point) const;
    // Leaves the translation out.
    Vec3 MultiplyVector(Vec3 vector) const;

    Mat4 operator*(const Mat4& other) const;
    Vec4 operator*(Vec4 v) const;
    bool operator==(const Mat4&) const = default;
};

// A half-line. The direction is kept at length 1.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    Ray() = default;
    Ray(Vec3 origin, Vec3 direction) : origin(origin), direction(direction.Normalized()) {}

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
    // The distance to the plane through `point`, when the ray meets it.
    std::optional<float> IntersectPlane(Vec3 point, Vec3 normal) const;
};

// A box along the axes.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // Half the size.

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center, Vec3 size) : center(center), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }

    constexpr Vec3 Size() const { return extents * 2.0f; }
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }

    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    // Where `origin + direction * t` enters the box, as t; 0 from inside. The direction may have any length.
    std::optional<float> IntersectLine(Vec3 origin, Vec3 direction) const;
    // The smallest box along the axes that holds this one once transformed.
    Bounds Transformed(const Mat4& matrix) const;

    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);

    constexpr bool operator==(const Bounds&) const = default;
};

// A rectangle from its lowest corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {XMax(), YMax()}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }

    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    bool Overlaps(const Rect& other) const;
    // Empty when the two do not overlap.
    Rect Intersection(const Rect& other) const;

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace kelvos
