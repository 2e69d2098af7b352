/*
 * Declares interchangeable easing functions that keep no state, so one can be stored as a plain
 * function pointer and shared by many animations. The caller passes the elapsed time on every
 * call, and passes the change c rather than the end value: going from 2 to 6 takes b = 2 and c =
 * 4.
 */
#pragma once

namespace kelvos {

// The value after `t` of `d` seconds, on the way from `b` to `b + c`. With no duration it is the end value.
using EasingDelegate = float (*)(float t, float b, float c, float d);

// "In" starts slowly, "Out" ends slowly, and the other two join a half of each.
namespace Easing {

// Never leaves b, not even when t reaches d or there is no duration.
float AlwaysStart(float t, float b, float c, float d);
float AlwaysFinal(float t, float b, float c, float d);
float Linear(float t, float b, float c, float d);

float QuadEaseIn(float t, float b, float c, float d);
float QuadEaseOut(float t, float b, float c, float d);
// Fastest in the middle, where the two halves meet.
float QuadEaseInOut(float t, float b, float c, float d);
// Slowest in the middle, with its speed at both ends.
float QuadEaseOutIn(float t, float b, float c, float d);

float CubicEaseIn(float t, float b, float c, float d);
float CubicEaseOut(float t, float b, float c, float d);
float CubicEaseInOut(float t, float b, float c, float d);
float CubicEaseOutIn(float t, float b, float c, float d);

float QuartEaseIn(float t, float b, float c, float d);
float QuartEaseOut(float t, float b, float c, float d);
float QuartEaseInOut(float t, float b, float c, float d);
float QuartEaseOutIn(float t, float b, float c, float d);

float QuintEaseIn(float t, float b, float c, float d);
float QuintEaseOut(float t, float b, float c, float d);
float QuintEaseInOut(float t, float b, float c, float d);
float QuintEaseOutIn(float t, float b, float c, float d);

float SineEaseIn(float t, float b, float c, float d);
float SineEaseOut(float t, float b, float c, float d);
// Follows the OutIn pattern, unlike the other InOut curves.
float SineEaseInOut(float t, float b, float c, float d);
float SineEaseOutIn(float t, float b, float c, float d);

float ExpoEaseIn(float t, float b, float c, float d);
float ExpoEaseOut(float t, float b, float c, float d);
float ExpoEaseInOut(float t, float b, float c, float d);
float ExpoEaseOutIn(float t, float b, float c, float d);

float CircEaseIn(float t, float b, float c, float d);
float CircEaseOut(float t, float b, float c, float d);
float CircEaseInOut(float t, float b, float c, float d);
float CircEaseOutIn(float t, float b, float c, float d);

// Swings outside the range from b to b + c; In and Out do so by over a third of c, so the target
// must tolerate such values.
float ElasticEaseIn(float t, float b, float c, float d);
float ElasticEaseOut(float t, float b, float c, float d);
float ElasticEaseInOut(float t, float b, float c, float d);
float ElasticEaseOutIn(float t, float b, float c, float d);

float BounceEaseIn(float t, float b, float c, float d);
// Reaches b + c first at about 0.36 of the duration, then falls back by 1/4, 1/16 and 1/64 of c
// without passing it.
float BounceEaseOut(float t, float b, float c, float d);
float BounceEaseInOut(float t, float b, float c, float d);
float BounceEaseOutIn(float t, float b, float c, float d);

// Goes about a tenth of c below b before it sets off; Out passes b + c by as much before it
// settles.
float BackEaseIn(float t, float b, float c, float d);
float BackEaseOut(float t, float b, float c, float d);
float BackEaseInOut(float t, float b, float c, float d);
float BackEaseOutIn(float t, float b, float c, float d);

}  // namespace Easing
}  // namespace kelvos
