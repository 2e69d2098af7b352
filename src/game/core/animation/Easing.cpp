/*
 * Builds the easing curves from a few shapes and four wrappers. In applies a shape to the elapsed
 * fraction, Out plays it backwards and upside down, and InOut and OutIn give each half of the time
 * half of the change. The wrappers do not clamp, so t is expected to lie between 0 and d.
 */
#include "game/core/animation/Easing.h"

#include "game/core/math/MathUtils.h"

namespace kelvos::Easing {
namespace {

// A shape runs from 0 to 1 as the elapsed fraction does.
using Shape = float (*)(float p);

// Makes BackShape dip to about -0.1, near p = 0.42, before it rises.
constexpr float BACK_OVERSHOOT = 1.70158f;
// One full swing takes this fraction of the duration.
constexpr float ELASTIC_PERIOD = 0.3f;

// Multiplies POWER - 1 times, so PowerShape<3>(0.5) is 0.125.
template <int POWER>
float PowerShape(float p) {
    float value = p;
    for (int factor = 1; factor < POWER; ++factor) {
        value *= p;
    }
    return value;
}

// A quarter of a cosine wave: flat at 0, steepest at 1, and about 0.293 at 0.5.
float SineShape(float p) {
    return 1.0f - std::cos(p * MathUtils::HALF_PI);
}

// The power alone would give 1/1024 at p = 0, so the start is set to 0 to avoid a small jump.
// Halfway it is only 2^-5, about 0.031.
float ExpoShape(float p) {
    return p == 0.0f ? 0.0f : std::exp2(10.0f * (p - 1.0f));
}

// A quarter circle: 0.6 gives 1 - 0.8 = 0.2. Past p = 1 the root would be of a negative number and
// the result NaN.
float CircShape(float p) {
    return 1.0f - std::sqrt(1.0f - p * p);
}

// A sine whose height doubles with every tenth of p. The quarter-period shift puts a peak at p =
// 1, where the result is 1 for any period; before that it also goes below 0.
float Swing(float p, float period) {
    const float q = p - 1.0f;
    return -std::exp2(10.0f * q) * std::sin((q - period / 4.0f) * MathUtils::TWO_PI / period);
}

// The end is given exactly instead of through the rounding of the sine.
float ElasticShape(float p) {
    return p == 1.0f ? 1.0f : Swing(p, ELASTIC_PERIOD);
}

float WideElasticShape(float p) {
    return Swing(p, ELASTIC_PERIOD * 1.5f);
}

// Is 0 at p = 0 and 1 at p = 1, and negative while p is below amount / (amount + 1), which is
// about 0.63 for BACK_OVERSHOOT. A larger amount dips deeper.
float Overshoot(float p, float amount) {
    return p * p * ((amount + 1.0f) * p - amount);
}

float BackShape(float p) {
    return Overshoot(p, BACK_OVERSHOOT);
}

// Dips to about -0.2, which the halved change in InOut brings back to the 0.1 of BackShape.
float WideBackShape(float p) {
    return Overshoot(p, BACK_OVERSHOOT * 1.525f);
}

// Four parabolas that meet at 0, worked out on the reversed fraction q, so the hops grow with p:
// their peaks are 1/64, 1/16, 1/4 and 1. For p = 0.5 the second branch applies and gives about
// 0.234.
float BounceShape(float p) {
    const float q = 1.0f - p;
    const auto hop = [q](float centre, float floor) {
        // 7.5625 is 2.75 squared, so an offset of 1 / 2.75 lowers the hop by exactly 1. This ties
        // the centres, floors and branch limits together; changing one alone breaks the joins.
        const float offset = q - centre / 2.75f;
        return 1.0f - (7.5625f * offset * offset + floor);
    };
    if (q < 1.0f / 2.75f) {
        return hop(0.0f, 0.0f);
    }
    if (q < 2.0f / 2.75f) {
        return hop(1.5f, 0.75f);
    }
    return q < 2.5f / 2.75f ? hop(2.25f, 0.9375f) : hop(2.625f, 0.984375f);
}

float In(Shape shape, float t, float b, float c, float d) {
    // Without a duration the end value is returned before the division.
    return d <= 0.0f ? b + c : b + c * shape(t / d);
}

float Out(Shape shape, float t, float b, float c, float d) {
    // The test for t == d makes the end exact: ElasticShape(0) is about -0.0005, which would
    // otherwise carry the result slightly past b + c.
    return d <= 0.0f || t == d ? b + c : b + c * (1.0f - shape(1.0f - t / d));
}

float InOut(Shape shape, float t, float b, float c, float d) {
    return d > 0.0f && t < d / 2.0f ? In(shape, 2.0f * t, b, c / 2.0f, d)
                                    : Out(shape, 2.0f * t - d, b + c / 2.0f, c / 2.0f, d);
}

// The same numbers give 3.75 and 6.25 here, as the curve flattens around the middle.
float OutIn(Shape shape, float t, float b, float c, float d) {
    return d > 0.0f && t < d / 2.0f ? Out(shape, 2.0f * t, b, c / 2.0f, d)
                                    : In(shape, 2.0f * t - d, b + c / 2.0f, c / 2.0f, d);
}

}  // namespace

// Ignores the duration too, so it stays at b even where the other curves give b + c.
float AlwaysStart(float, float b, float, float) {
    return b;
}

float AlwaysFinal(float, float b, float c, float) {
    return b + c;
}

float Linear(float t, float b, float c, float d) {
    return d <= 0.0f ? b + c : c * t / d + b;
}

// clang-format off
float QuadEaseIn(float t, float b, float c, float d) { return In(PowerShape<2>, t, b, c, d); }
float QuadEaseOut(float t, float b, float c, float d) { return Out(PowerShape<2>, t, b, c, d); }
float QuadEaseInOut(float t, float b, float c, float d) { return InOut(PowerShape<2>, t, b, c, d); }
float QuadEaseOutIn(float t, float b, float c, float d) { return OutIn(PowerShape<2>, t, b, c, d); }

float CubicEaseIn(float t, float b, float c, float d) { return In(PowerShape<3>, t, b, c, d); }
float CubicEaseOut(float t, float b, float c, float d) { return Out(PowerShape<3>, t, b, c, d); }
float CubicEaseInOut(float t, float b, float c, float d) { return InOut(PowerShape<3>, t, b, c, d); }
float CubicEaseOutIn(float t, float b, float c, float d) { return OutIn(PowerShape<3>, t, b, c, d); }

float QuartEaseIn(float t, float b, float c, float d) { return In(PowerShape<4>, t, b, c, d); }
float QuartEaseOut(float t, float b, float c, float d) { return Out(PowerShape<4>, t, b, c, d); }
float QuartEaseInOut(float t, float b, float c, float d) { return InOut(PowerShape<4>, t, b, c, d); }
float QuartEaseOutIn(float t, float b, float c, float d) { return OutIn(PowerShape<4>, t, b, c, d); }

float QuintEaseIn(float t, float b, float c, float d) { return In(PowerShape<5>, t, b, c, d); }
float QuintEaseOut(float t, float b, float c, float d) { return Out(PowerShape<5>, t, b, c, d); }
float QuintEaseInOut(float t, float b, float c, float d) { return InOut(PowerShape<5>, t, b, c, d); }
float QuintEaseOutIn(float t, float b, float c, float d) { return OutIn(PowerShape<5>, t, b, c, d); }

float SineEaseIn(float t, float b, float c, float d) { return In(SineShape, t, b, c, d); }
float SineEaseOut(float t, float b, float c, float d) { return Out(SineShape, t, b, c, d); }
// Not the usual curve: it is slowest in the middle, and animations are tuned to that.
float SineEaseInOut(float t, float b, float c, float d) { return OutIn(SineShape, t, b, c, d); }
// Equal to SineEaseInOut for every input.
float SineEaseOutIn(float t, float b, float c, float d) { return OutIn(SineShape, t, b, c, d); }

float ExpoEaseIn(float t, float b, float c, float d) { return In(ExpoShape, t, b, c, d); }
// Covers about 97 percent of the change in the first half of the time.
float ExpoEaseOut(float t, float b, float c, float d) { return Out(ExpoShape, t, b, c, d); }
float ExpoEaseInOut(float t, float b, float c, float d) { return InOut(ExpoShape, t, b, c, d); }
float ExpoEaseOutIn(float t, float b, float c, float d) { return OutIn(ExpoShape, t, b, c, d); }

float CircEaseIn(float t, float b, float c, float d) { return In(CircShape, t, b, c, d); }
float CircEaseOut(float t, float b, float c, float d) { return Out(CircShape, t, b, c, d); }
float CircEaseInOut(float t, float b, float c, float d) { return InOut(CircShape, t, b, c, d); }
float CircEaseOutIn(float t, float b, float c, float d) { return OutIn(CircShape, t, b, c, d); }

float ElasticEaseIn(float t, float b, float c, float d) { return In(ElasticShape, t, b, c, d); }
float ElasticEaseOut(float t, float b, float c, float d) { return Out(ElasticShape, t, b, c, d); }
// Each half lasts only d / 2, so the wider period of 0.45 becomes 0.225 of the whole duration,
// where the plain one would be a hurried 0.15.
float ElasticEaseInOut(float t, float b, float c, float d) { return InOut(WideElasticShape, t, b, c, d); }
float ElasticEaseOutIn(float t, float b, float c, float d) { return OutIn(ElasticShape, t, b, c, d); }

float BounceEaseIn(float t, float b, float c, float d) { return In(BounceShape, t, b, c, d); }
float BounceEaseOut(float t, float b, float c, float d) { return Out(BounceShape, t, b, c, d); }
float BounceEaseInOut(float t, float b, float c, float d) { return InOut(BounceShape, t, b, c, d); }
float BounceEaseOutIn(float t, float b, float c, float d) { return OutIn(BounceShape, t, b, c, d); }

float BackEaseIn(float t, float b, float c, float d) { return In(BackShape, t, b, c, d); }
float BackEaseOut(float t, float b, float c, float d) { return Out(BackShape, t, b, c, d); }
float BackEaseInOut(float t, float b, float c, float d) { return InOut(WideBackShape, t, b, c, d); }
float BackEaseOutIn(float t, float b, float c, float d) { return OutIn(BackShape, t, b, c, d); }
// clang-format on

}  // namespace kelvos::Easing
