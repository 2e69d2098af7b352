/*
 * Does the arithmetic for vectors, rotations, matrices, rays, boxes and rectangles. Nothing is
 * kept between calls; the springs hand their velocity back through a reference, which the caller
 * must carry from one step to the next. Rotations are built from AngleAxis, LookRotation and the
 * quaternion product, and Compose turns them into matrix columns. GLM does the slerp,
 * matrix-to-quaternion, projection and inverse work, reached through the small converters at the
 * top. Vectors too short to have a direction normalise to zero, and the rotation builders test for
 * exactly that to fall back to a usable result.
 */
#include "runtime/base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

namespace kelvos {

namespace {

// Shared by the normalising and NearlyEqual functions: lengths up to this count as no direction,
// and points closer than this count as equal.
constexpr float NEGLIGIBLE_LENGTH = 1e-5f;

float UnitRange(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// GLM's constructor takes w first while Quat keeps it last, so the components are reordered here.
glm::quat ToGlm(Quat q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}

Quat FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// Both sides store 16 floats column by column, so a straight copy needs no transpose.
Mat4 FromGlm(const glm::mat4& matrix) {
    Mat4 result;
    std::copy_n(glm::value_ptr(matrix), result.m.size(), result.m.begin());
    return result;
}

float QuatDot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Expects a unit direction. Crossing with a nearly parallel vector would give almost zero, so once
// |y| reaches 0.9 the helper axis switches from up to forward.
Vec3 AnyPerpendicular(Vec3 direction) {
    const Vec3 other = std::abs(direction.y) < 0.9f ? Vec3::Up() : Vec3::Forward();
    return Cross(other, direction).Normalized();
}

}  // namespace

float Vec2::Length() const {
    return std::sqrt(LengthSquared());
}

Vec2 Vec2::Normalized() const {
    const float length = Length();
    return length > NEGLIGIBLE_LENGTH ? *this / length : Vec2();
}

float Vec3::Length() const {
    return std::sqrt(LengthSquared());
}

// The test is written as "greater than" so that a NaN length also ends in the zero vector. Callers
// compare the result with Vec3() to detect a missing direction.
Vec3 Vec3::Normalized() const {
    const float length = Length();
    return length > NEGLIGIBLE_LENGTH ? *this / length : Vec3();
}

float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

float Angle(Vec2 a, Vec2 b) {
    return Angle(Vec3(a), Vec3(b));
}

// atan2 of the cross and dot products needs no unit inputs, since both lengths scale the two
// arguments alike. It also stays accurate near 0 and 180, where acos would lose digits, and gives
// 0 for a zero vector.
float Angle(Vec3 a, Vec3 b) {
    return glm::degrees(std::atan2(Cross(a, b).Length(), Dot(a, b)));
}

bool NearlyEqual(Vec2 a, Vec2 b) {
    return Distance(a, b) < NEGLIGIBLE_LENGTH;
}

bool NearlyEqual(Vec3 a, Vec3 b) {
    return Distance(a, b) < NEGLIGIBLE_LENGTH;
}

Vec3 ComponentMin(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vec3 ComponentMax(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vec3 ClampLength(Vec3 v, float maxLength) {
    return v.Length() > maxLength ? v.Normalized() * maxLength : v;
}

// Returns `to` itself once it is within reach, so repeated steps land on it exactly instead of
// hovering around it. From x = 0 to x = 10 with a step of 4, the stops are 4, 8 and 10.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    return Distance(from, to) <= maxStep ? to : from + (to - from).Normalized() * maxStep;
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * UnitRange(t);
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return LerpUnclamped(a, b, UnitRange(t));
}

Vec4 Lerp(Vec4 a, Vec4 b, float t) {
    return a + (b - a) * UnitRange(t);
}

// With t = 1 the result can differ from b by rounding, because b is rebuilt from a plus the
// difference.
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

float WrapAngle(float degrees) {
    // floor, unlike fmod, rounds negative turns downward: for -30 it gives -1, and -30 + 360 =
    // 330.
    const float wrapped = degrees - std::floor(degrees / 360.0f) * 360.0f;
    // A tiny negative angle rounds up to a full turn.
    return wrapped < 360.0f ? wrapped : 0.0f;
}

// From 350 to 10 the wrapped difference is 20, a short turn forward; from 10 to 350 it is 340,
// which becomes -20. Exactly half a turn stays +180.
float DeltaAngle(float from, float to) {
    const float turn = WrapAngle(to - from);
    return turn > 180.0f ? turn - 360.0f : turn;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * UnitRange(t);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float dt) {
    constexpr float MIN_SMOOTH_TIME = 1e-4f;
    // Keeps the division below finite when smoothTime is zero or negative.
    const float time = std::max(smoothTime, MIN_SMOOTH_TIME);
    const float frequency = 2.0f / time;
    const float decay = std::exp(-frequency * dt);

    // The speed limit works by pulling toward a nearer goal.
    const Vec3 offset = ClampLength(current - target, maxSpeed * time);
    // The exact solution of a critically damped spring, not an Euler step, so a long dt does not
    // make it blow up. A clamped offset makes the pull balance the damping at about maxSpeed.
    // drift needs the old velocity and so comes before the update.
    const Vec3 drift = (velocity + offset * frequency) * dt;
    const Vec3 next = current - offset + (offset + drift) * decay;
    velocity = (velocity - drift * frequency) * decay;

    // Positive when the step ends beyond the real target as seen from the start. Snapping there
    // and clearing the velocity stops the spring from swinging back.
    const bool overshot = Dot(target - current, next - target) > 0.0f;
    if (overshot) {
        velocity = Vec3();
        return target;
    }
    return next;
}

// Runs the vector version along x with y and z at zero, so both share one formula and one
// overshoot rule.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    Vec3 speed(velocity, 0.0f, 0.0f);
    const Vec3 next = SmoothDamp({current, 0.0f, 0.0f}, {target, 0.0f, 0.0f}, speed, smoothTime, maxSpeed, dt);
    velocity = speed.x;
    return next.x;
}

// Moves the target to within half a turn of current, so the spring takes the short way. From 350
// to 10 it aims at 370, so results can leave 0..360.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, dt);
}

Quat Quat::Euler(float pitch, float yaw, float roll) {
    // The rightmost factor acts first, so swapping factors changes the rotation. EulerAngles
    // relies on this order to undo it.
    return AngleAxis(yaw, Vec3::Up()) * AngleAxis(pitch, Vec3::Right()) * AngleAxis(roll, Vec3::Forward());
}

Quat Quat::Euler(Vec3 angles) {
    return Euler(angles.x, angles.y, angles.z);
}

// A unit quaternion holds the sine and cosine of half the angle: 90 degrees about y gives y and w
// of about 0.707. The axis need not be unit length.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = axis.Normalized();
    if (degrees == 0.0f || unit == Vec3()) {
        return {};
    }
    const float half = glm::radians(degrees) * 0.5f;
    const float sine = std::sin(half);
    return {unit.x * sine, unit.y * sine, unit.z * sine, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = forward.Normalized();
    if (z == Vec3()) {
        return {};
    }
    const Vec3 x = Cross(up, z).Normalized();
    // `up` is zero or parallel to the view direction, so it cannot fix the roll; the shortest turn
    // from +z is used instead.
    if (x == Vec3()) {
        return FromToRotation(Vec3::Forward(), z);
    }
    // z and x are already unit and perpendicular, so y needs no normalising. The three axes become
    // the matrix columns.
    const Vec3 y = Cross(z, x);
    return FromGlm(glm::quat_cast(glm::mat3(x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z)));
}

// Equal directions also leave the axis at zero, but their angle is 0 and AngleAxis returns the
// identity. A zero input ends the same way.
Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 start = from.Normalized();
    const Vec3 end = to.Normalized();
    const Vec3 axis = Cross(start, end).Normalized();
    // Opposite directions have no common normal: any will do.
    return AngleAxis(Angle(start, end), axis == Vec3() ? AnyPerpendicular(start) : axis);
}

// Reads the angles from where the rotated axes point. Pitch comes from the forward vector's height
// against its level length, so it spans -90 to 90 before wrapping: looking up by 30 reads as 330.
Vec3 Quat::EulerAngles() const {
    const Vec3 right = *this * Vec3::Right();
    const Vec3 up = *this * Vec3::Up();
    const Vec3 forward = *this * Vec3::Forward();
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = std::atan2(-forward.y, level);

    // Looking straight up or down, yaw and roll are the same turn: call all of it yaw.
    constexpr float POLE = 1e-4f;
    const float yaw = level > POLE ? std::atan2(forward.x, forward.z) : std::atan2(-right.z, right.x);
    const float roll = level > POLE ? std::atan2(right.y, up.y) : 0.0f;

    // Without the snap, noise around zero would read as 359.99997.
    const auto readable = [](float radians) {
        return std::abs(radians) < 1e-6f ? 0.0f : WrapAngle(glm::degrees(radians));
    };
    return {readable(pitch), readable(yaw), readable(roll)};
}

Quat Quat::Normalized() const {
    const float length = std::sqrt(QuatDot(*this, *this));
    return length > NEGLIGIBLE_LENGTH ? Quat(x / length, y / length, z / length, w / length) : Quat();
}

Quat Quat::operator*(Quat o) const {
    const float i = w * o.x + x * o.w + y * o.z - z * o.y;
    const float j = w * o.y + y * o.w + z * o.x - x * o.z;
    const float k = w * o.z + z * o.w + x * o.y - y * o.x;
    return {i, j, k, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * q⁻¹ into two cross products. This holds only for unit quaternions; other lengths
// distort the vector.
Vec3 Quat::operator*(Vec3 v) const {
    const Vec3 axis(x, y, z);
    const Vec3 twice = Cross(axis, v) * 2.0f;
    return v + twice * w + Cross(axis, twice);
}

Quat Slerp(Quat a, Quat b, float t) {
    return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), UnitRange(t))).Normalized();
}

Quat Lerp(Quat a, Quat b, float t) {
    const float keep = 1.0f - UnitRange(t);
    // q and -q are the same rotation. A negative dot product means b lies on the far side, so its
    // weight is negated to blend the short way.
    const float take = QuatDot(a, b) < 0.0f ? -UnitRange(t) : UnitRange(t);
    return Quat(a.x * keep + b.x * take, a.y * keep + b.y * take, a.z * keep + b.z * take, a.w * keep + b.w * take)
        .Normalized();
}

// Inverse is the conjugate, so both inputs should be unit length. The absolute w picks the shorter
// turn, keeping the result within 0 to 180.
float Angle(Quat a, Quat b) {
    const Quat turn = a.Inverse() * b;
    return glm::degrees(2.0f * std::atan2(Vec3(turn.x, turn.y, turn.z).Length(), std::abs(turn.w)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Equal rotations return before the division when maxDegrees is zero or more, so a zero angle
    // does no harm.
    return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

Mat4 Mat4::Translation(Vec3 offset) {
    return Compose(offset, Quat(), Vec3::One());
}

Mat4 Mat4::Scaling(Vec3 scale) {
    return Compose(Vec3(), Quat(), scale);
}

// The columns are the rotated axes, each stretched by its own scale, then the position. The
// rotation must be unit length for the axes to be so before scaling.
Mat4 Mat4::Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const auto [x, y, z, w] = rotation;
    const Vec3 right = Vec3(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)) * scale.x;
    const Vec3 up = Vec3(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)) * scale.y;
    const Vec3 forward = Vec3(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)) * scale.z;
    return {{right.x, right.y, right.z, 0.0f,        //
             up.x, up.y, up.z, 0.0f,                 //
             forward.x, forward.y, forward.z, 0.0f,  //
             position.x, position.y, position.z, 1.0f}};
}

Mat4 Mat4::Perspective(float verticalFov, float aspect, float nearPlane, float farPlane) {
    return FromGlm(glm::perspectiveRH_NO(glm::radians(verticalFov), aspect, nearPlane, farPlane));
}

Mat4 Mat4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    const float halfWidth = halfHeight * aspect;
    return FromGlm(glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane));
}

// Columns 0 to 2 are the transformed axes and 3 is the translation; the fourth row is dropped.
Vec3 Mat4::Column(int index) const {
    const float* column = m.data() + index * 4;
    return {column[0], column[1], column[2]};
}

float Mat4::Determinant() const {
    return Dot(Cross(Column(0), Column(1)), Column(2));
}

std::optional<Mat4> Mat4::Inverse() const {
    const Mat4 inverse = FromGlm(glm::inverse(glm::make_mat4(m.data())));
    // A zero determinant makes GLM divide by zero, which shows up as infinities or NaNs in the
    // result. Nearly flat matrices still pass.
    if (!std::ranges::all_of(inverse.m, [](float value) { return std::isfinite(value); })) {
        return std::nullopt;
    }
    return inverse;
}

Vec3 Mat4::MultiplyPoint(Vec3 point) const {
    const Vec4 result = *this * Vec4(point, 1.0f);
    // Affine matrices leave w at 1 and skip the divide. At w = 0 the point has no finite image, so
    // xyz is returned undivided.
    return result.w == 0.0f || result.w == 1.0f ? result.Xyz() : result.Xyz() / result.w;
}

Vec3 Mat4::MultiplyVector(Vec3 vector) const {
    return (*this * Vec4(vector, 0.0f)).Xyz();
}

// The two products are spelled out because they are hot even in unoptimised builds.
Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 product;
    const float* a = m.data();
    const float* b = other.m.data();
    float* out = product.m.data();
    for (int column = 0; column < 16; column += 4) {
        for (int row = 0; row < 4; row++) {
            out[column + row] = a[row] * b[column] + a[row + 4] * b[column + 1] + a[row + 8] * b[column + 2] +
                                a[row + 12] * b[column + 3];
        }
    }
    return product;
}

Vec4 Mat4::operator*(Vec4 v) const {
    const float* a = m.data();
    const float x = a[0] * v.x + a[4] * v.y + a[8] * v.z + a[12] * v.w;
    const float y = a[1] * v.x + a[5] * v.y + a[9] * v.z + a[13] * v.w;
    const float z = a[2] * v.x + a[6] * v.y + a[10] * v.z + a[14] * v.w;
    const float w = a[3] * v.x + a[7] * v.y + a[11] * v.z + a[15] * v.w;
    return {x, y, z, w};
}

// The normal may have any length, as it cancels in the division. A ray parallel to the plane gets
// nothing, even when it lies in it, and so does a plane behind the origin.
std::optional<float> Ray::IntersectPlane(Vec3 point, Vec3 normal) const {
    const float approach = Dot(direction, normal);
    if (approach == 0.0f) {
        return std::nullopt;
    }
    const float distance = Dot(point - origin, normal) / approach;
    return distance >= 0.0f ? std::optional(distance) : std::nullopt;
}

// Tests a box of size zero, so points on the faces count as inside.
bool Bounds::Contains(Vec3 point) const {
    return Intersects(Bounds(point, Vec3()));
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vec3 gap = other.center - center;
    const Vec3 reach = other.extents + extents;
    return std::abs(gap.x) <= reach.x && std::abs(gap.y) <= reach.y && std::abs(gap.z) <= reach.z;
}

// Cuts the line by the pair of faces on each axis and keeps the overlap of the spans. For a box of
// size 2 at the origin, a start at z = -5 and direction z = 2, the span is (5 - 1) / 2 = 2 to 3,
// so the answer is 2.
std::optional<float> Bounds::IntersectLine(Vec3 origin, Vec3 direction) const {
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; axis++) {
        const float offset = center[axis] - origin[axis];
        const float reach = std::abs(extents[axis]);
        // A line parallel to these faces is either between them all along or misses the box;
        // dividing by zero here could give NaN.
        if (direction[axis] == 0.0f) {
            if (std::abs(offset) > reach) {
                return std::nullopt;
            }
            continue;
        }
        const float first = (offset - reach) / direction[axis];
        const float second = (offset + reach) / direction[axis];
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

// Taking absolute values adds up the farthest reach of the corners without visiting all eight.
// Half sizes of 1 turned 45 degrees about y reach about 1.414 along x and z. Only the centre takes
// the translation, so this fits affine matrices.
Bounds Bounds::Transformed(const Mat4& matrix) const {
    const float* a = matrix.m.data();
    Bounds result;
    result.center = matrix.MultiplyPoint(center);
    result.extents.x = std::abs(a[0] * extents.x) + std::abs(a[4] * extents.y) + std::abs(a[8] * extents.z);
    result.extents.y = std::abs(a[1] * extents.x) + std::abs(a[5] * extents.y) + std::abs(a[9] * extents.z);
    result.extents.z = std::abs(a[2] * extents.x) + std::abs(a[6] * extents.y) + std::abs(a[10] * extents.z);
    return result;
}

// A default Bounds is a point at the origin, not an empty set, so growing one keeps the origin
// inside.
void Bounds::Encapsulate(Vec3 point) {
    *this = FromMinMax(ComponentMin(Min(), point), ComponentMax(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(ComponentMin(Min(), other.Min()), ComponentMax(Max(), other.Max()));
}

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool Rect::Overlaps(const Rect& other) const {
    return other.x < XMax() && x < other.XMax() && other.y < YMax() && y < other.YMax();
}

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 min(std::max(x, other.x), std::max(y, other.y));
    const Vec2 max(std::min(XMax(), other.XMax()), std::min(YMax(), other.YMax()));
    // Spans 0..2 and 5..6 would give a width of 2 - 5 = -3; clamping turns that into an empty
    // rectangle.
    return {min.x, min.y, std::max(max.x - min.x, 0.0f), std::max(max.y - min.y, 0.0f)};
}

}  // namespace kelvos
