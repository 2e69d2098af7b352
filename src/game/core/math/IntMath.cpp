/*
 * Computes ratios, percentages, parsed decimals, angles and sines in integer arithmetic alone,
 * which gives the same bits on each device. Products are formed before quotients, because integer
 * division drops the fraction. The angle functions read tables that cover an eighth of a turn for
 * the arctangent and a quarter for the sine, and reach the rest of the circle by symmetry.
 * Reordering a product and a division can change a result.
 */
#include "game/core/math/IntMath.h"

namespace kelvos::IntMath {
namespace {

constexpr int32_t FRAC_TRUNCATE = 3;
constexpr int32_t ATANLUT_ACCURACY = 128;

// The arctangent of i / 128, with 32768 for an eighth of a turn.
constexpr uint16_t atanLUT[] = {
    0,     326,   652,   978,   1303,  1629,  1954,  2279,  2604,  2929,  3253,  3577,  3900,  4223,  4545,
    4867,  5188,  5509,  5829,  6148,  6467,  6784,  7101,  7418,  7733,  8047,  8361,  8673,  8985,  9296,
    9605,  9914,  10221, 10527, 10832, 11136, 11439, 11740, 12040, 12339, 12637, 12933, 13228, 13522, 13814,
    14105, 14394, 14682, 14968, 15253, 15537, 15819, 16100, 16379, 16656, 16932, 17206, 17479, 17750, 18020,
    18288, 18554, 18819, 19083, 19344, 19604, 19862, 20119, 20374, 20627, 20879, 21129, 21378, 21624, 21870,
    22113, 22355, 22595, 22834, 23070, 23306, 23539, 23771, 24001, 24230, 24457, 24682, 24906, 25128, 25349,
    25568, 25785, 26001, 26215, 26427, 26638, 26848, 27056, 27262, 27467, 27670, 27871, 28072, 28270, 28467,
    28663, 28857, 29050, 29241, 29430, 29619, 29805, 29991, 30175, 30357, 30538, 30718, 30896, 31073, 31248,
    31423, 31595, 31767, 31937, 32106, 32273, 32439, 32604, 32768, 32930};

// 1024 times the sine of i half degrees, rounded down.
constexpr int16_t sinLUT[] = {
    0,    8,    17,   26,   35,   44,   53,   62,   71,   80,   89,   98,   107,  115,  124,  133,  142,  151,  160,
    169,  177,  186,  195,  204,  212,  221,  230,  239,  247,  256,  265,  273,  282,  290,  299,  307,  316,  324,
    333,  341,  350,  358,  366,  375,  383,  391,  400,  408,  416,  424,  432,  440,  448,  456,  464,  472,  480,
    488,  496,  504,  512,  519,  527,  535,  542,  550,  557,  565,  572,  580,  587,  594,  601,  609,  616,  623,
    630,  637,  644,  651,  658,  665,  671,  678,  685,  691,  698,  704,  711,  717,  724,  730,  736,  742,  748,
    754,  760,  766,  772,  778,  784,  790,  795,  801,  806,  812,  817,  823,  828,  833,  838,  843,  848,  853,
    858,  863,  868,  873,  877,  882,  886,  891,  895,  899,  904,  908,  912,  916,  920,  924,  928,  931,  935,
    939,  942,  946,  949,  952,  955,  959,  962,  965,  968,  971,  973,  976,  979,  981,  984,  986,  989,  991,
    993,  995,  997,  999,  1001, 1003, 1005, 1006, 1008, 1009, 1011, 1012, 1014, 1015, 1016, 1017, 1018, 1019, 1020,
    1020, 1021, 1022, 1022, 1023, 1023, 1023, 1023, 1023, 1024};

}  // namespace

int32_t Normalize(int32_t oldMin, int32_t oldMax, int32_t val) {
    // Tested before the upper bound, so an empty range gives 0 at or below its bound and 1024
    // above it.
    if (val <= oldMin) {
        return 0;
    }
    if (oldMax == oldMin || val >= oldMax) {
        return ACCURACY;
    }
    // The product must fit 32 bits, so val may lie at most 2097151 above oldMin.
    return (val - oldMin) * ACCURACY / (oldMax - oldMin);
}

int32_t Normalize(int32_t oldMin, int32_t oldMax, int32_t val, int32_t newMin, int32_t newMax) {
    // An empty old range gives newMax instead of a division by zero. With ranges 0 to 10 and 100
    // to 200, a val of 5 gives 50.
    return oldMax == oldMin ? newMax : val * (newMax - newMin) / (oldMax - oldMin);
}

int32_t FloatStrToInt(std::string_view floatStr) {
    const std::string_view wholePart = floatStr.substr(0, floatStr.find('.'));
    int32_t whole = 0;
    for (const char character : wholePart) {
        // Characters that are not digits, such as the sign, leave the number as it is.
        whole = Text::IsDigit(character) ? whole * 10 + (character - '0') : whole;
    }

    int32_t thousandths = 0;
    int32_t place = 100;
    // Without a point, wholePart is the whole text; the clamp then keeps substr from throwing for
    // a start past the end.
    for (const char character : floatStr.substr(std::min(wholePart.size() + 1, floatStr.size()), FRAC_TRUNCATE)) {
        if (Text::IsDigit(character)) {
            thousandths += (character - '0') * place;
            place /= 10;
        }
    }

    // "-1.5" has whole 1 and thousandths 500, which make 1024 + 512 = 1536 before the sign.
    const int32_t result = whole * ACCURACY + thousandths * ACCURACY / 1000;
    // The sign comes from the text, since the whole part of "-0.5" is 0 and could not carry it.
    return floatStr.starts_with('-') ? -result : result;
}

int32_t GetPercent(int32_t percent, int32_t total) {
    // Multiplied in 64 bits so that large totals do not overflow; 15 per cent of 250 is 37, cut
    // from 37.5.
    return static_cast<int32_t>(int64_t{percent} * total / 100);
}

int32_t Atan2Lookup(int32_t x, int32_t y) {
    // The zero vector also ends here, with angle 0. Past this point y is not 0, which keeps den
    // from ending up 0.
    if (y == 0) {
        return x < 0 ? ATANLUT_PI : 0;
    }
    // Turn the vector back by a half, a quarter and an eighth of a turn until it lies in the first octant.
    int64_t num = y;
    // In 64 bits the lowest int32_t can be negated, and num * 128 cannot overflow.
    int64_t den = x;
    int32_t octants = 0;
    if (num < 0) {
        num = -num;
        den = -den;
        octants += 4;
    }
    // A quarter turn back maps (x, y) to (y, -x). It takes den == 0 too, so den is positive from
    // here on.
    if (den <= 0) {
        num = -std::exchange(den, num);
        octants += 2;
    }
    // An eighth of a turn back also lengthens the vector, but only the ratio matters. Afterwards
    // num is below den, so the table index stays at 127 or less.
    if (num >= den) {
        num -= std::exchange(den, num + den);
        octants += 1;
    }
    // The table has 32768 for an octant and the result 4096, hence the division by 8. For x = 2
    // and y = 1 the index is 64, and 19344 / 8 gives 2418.
    return octants * (ATANLUT_PI / 4) + atanLUT[num * ATANLUT_ACCURACY / den] / 8;
}

int32_t sinLookup(int32_t twiceAngle) {
    if (twiceAngle <= 360) {
        return twiceAngle <= 180 ? sinLUT[twiceAngle] : sinLUT[360 - twiceAngle];
    }
    // The second half of the turn repeats the first with the sign changed: 420, which is 210
    // degrees, reads entry 60 and gives -512.
    return twiceAngle <= 539 ? -sinLUT[twiceAngle - 360] : -sinLUT[720 - twiceAngle];
}

int32_t cosLookup(int32_t twiceAngle) {
    if (twiceAngle <= 360) {
        // Reads the sine table from its far end, as the cosine is the sine of the complement: 120,
        // which is 60 degrees, reads entry 60 and gives 512.
        return twiceAngle <= 180 ? sinLUT[180 - twiceAngle] : -sinLUT[twiceAngle - 180];
    }
    return twiceAngle <= 539 ? -sinLUT[540 - twiceAngle] : sinLUT[twiceAngle - 540];
}

}  // namespace kelvos::IntMath
