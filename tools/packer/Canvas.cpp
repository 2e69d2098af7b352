/*
 * Draws shapes described in YAML onto a grid of colours. ReadOutline turns a shape into a signed
 * distance function with a box, and DrawShape samples that function at the middle of each pixel
 * near the shape, turns the distance into a coverage and lets PaintOver mix in the colour that
 * Paint gives for the point. Shapes are measured in units of the view, which is stretched over the
 * whole canvas, and later shapes cover earlier ones. ToPixels reads the finished grid out.
 */
#include "packer/Canvas.h"

namespace kelvos::packer {
namespace {

// A shape as the signed distance to its edge (negative inside), with a box around it.
struct Outline {
    std::function<float(Vec2)> distance;
    // The box bounds the shape without its stroke or blur; DrawShape adds a margin for those.
    // Paint also spreads its gradient over this box.
    Vec2 low;
    Vec2 high;
};

Vec2 Lowest(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vec2 Highest(Vec2 a, Vec2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vec2 Divided(Vec2 a, Vec2 b) {
    return {a.x / b.x, a.y / b.y};
}

Vec2 Grown(Vec2 point, float amount) {
    return {point.x + amount, point.y + amount};
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 along = b - a;
    // The clamp keeps the nearest point between the two ends. The tiny minimum avoids 0/0 when
    // both ends coincide, and the result is then the distance to that one point.
    const float t = std::clamp(Dot(p - a, along) / std::max(Dot(along, along), 1e-9f), 0.0f, 1.0f);
    return (p - a - along * t).Length();
}

// Needs at least one point. A positive grow moves the edge outwards and rounds the corners; for an
// open path, which has no inside, it is half the thickness of the line.
Outline PathOutline(std::vector<Vec2> points, bool closed, float grow) {
    Vec2 low = points.front();
    Vec2 high = low;
    for (const Vec2 point : points) {
        low = Lowest(low, point);
        high = Highest(high, point);
    }
    if (closed) {
        points.push_back(points.front());
    }
    const auto distance = [points, closed, grow](Vec2 p) {
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        for (size_t i = 1; i < points.size(); ++i) {
            const Vec2 a = points[i - 1];
            const Vec2 b = points[i];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // Counts the edges to the right of the point; an odd count means inside. In a square
            // from 0 to 10, the point (5, 5) has just the right edge beside it, so the distance is
            // -5. The differing sides of a.y and b.y also ensure that the division is never by
            // zero, so this test must come first.
            if (closed && (a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
                inside = !inside;
            }
        }
        return (inside ? -nearest : nearest) - grow;
    };
    return {distance, Grown(low, -grow), Grown(high, grow)};
}

std::vector<Vec2> ReadPoints(const YamlValue& list) {
    const std::vector<float> n = list.Numbers();
    if (n.size() < 4 || n.size() % 2 != 0) {
        list.Fail("expected at least two points: x1, y1, x2, y2, ...");
    }
    std::vector<Vec2> points;
    for (size_t i = 0; i < n.size(); i += 2) {
        points.emplace_back(n[i], n[i + 1]);
    }
    return points;
}

// Angles run clockwise from straight up.
Vec2 OnCircle(Vec2 center, float radius, float degrees) {
    // The y axis points down, hence the minus: 0 degrees lies above the centre and 90 to its
    // right.
    return center + Vec2(std::sin(degrees * DEG_TO_RAD), -std::cos(degrees * DEG_TO_RAD)) * radius;
}

// The numbers are x, y, width and height. The radius rounds the corners within that size, unlike
// in PathOutline, where it adds to it.
Outline RectOutline(const std::vector<float>& n, float radius, float bevel) {
    const Vec2 half(n[2] / 2, n[3] / 2);
    const Vec2 center = Vec2(n[0], n[1]) + half;
    const auto distance = [=](Vec2 p) {
        // Taking the larger of each difference and its negative folds all four corners into one,
        // so a single corner is computed.
        const Vec2 q = Grown(Highest(p - center, center - p) - half, radius);
        const float box = Highest(q, Vec2()).Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
        // The second term is the distance to a diagonal that cuts the corner, and the larger of
        // the two keeps what lies within both. A bevel of 2 starts the cut 2 units from the corner
        // along each side; 0.7071 scales the sum of x and y to a length.
        return bevel > 0 ? std::max(box, (q.x + q.y - 2 * radius + bevel) * 0.7071f) : box;
    };
    return {distance, center - half, center + half};
}

Outline EllipseOutline(Vec2 center, Vec2 radii) {
    const auto distance = [=](Vec2 p) {
        const float scaled = Divided(p - center, radii).Length();
        const float slope = Divided(p - center, radii * radii).Length();
        // For a circle this comes to the exact distance from the centre minus the radius; for
        // other ellipses it is an estimate that is zero on the edge. In the very middle the slope
        // is 0, so the smaller radius is used there.
        return slope > 0 ? scaled * (scaled - 1) / slope : -std::min(radii.x, radii.y);
    };
    return {distance, center - radii, center + radii};
}

// The first key found in this order gives the shape. "width" is the thickness of a line or arc
// here, and DrawShape reads the same key as the thickness of the stroke.
Outline ReadOutline(const YamlValue& shape) {
    const float radius = shape["radius"].Number(0);
    const float halfWidth = shape["width"].Number(1) / 2;
    if (const YamlValue& rect = shape["rect"]) {
        return RectOutline(rect.Numbers(4), radius, shape["bevel"].Number(0));
    }
    if (const YamlValue& circle = shape["circle"]) {
        const std::vector<float> n = circle.Numbers(3);
        return EllipseOutline({n[0], n[1]}, {n[2], n[2]});
    }
    if (const YamlValue& ellipse = shape["ellipse"]) {
        const std::vector<float> n = ellipse.Numbers(4);
        return EllipseOutline({n[0], n[1]}, {n[2], n[3]});
    }
    if (const YamlValue& polygon = shape["polygon"]) {
        return PathOutline(ReadPoints(polygon), true, radius);
    }
    if (const YamlValue& line = shape["line"]) {
        return PathOutline(ReadPoints(line), false, halfWidth);
    }
    std::vector<Vec2> points;
    if (const YamlValue& arc = shape["arc"]) {
        constexpr int STEPS = 24;
        const std::vector<float> n = arc.Numbers(5);
        for (int i = 0; i <= STEPS; ++i) {
            // The arc is 24 straight pieces between 25 points, so a quarter turn advances 3.75
            // degrees a piece.
            points.push_back(OnCircle({n[0], n[1]}, n[2], std::lerp(n[3], n[4], static_cast<float>(i) / STEPS)));
        }
        return PathOutline(points, false, halfWidth);
    }
    if (const YamlValue& star = shape["star"]) {
        const std::vector<float> n = star.Numbers(5);
        // Tips and notches alternate, starting with a tip straight up: 5 tips make 10 corners, 36
        // degrees apart. Fewer than 2 tips count as 2.
        const int corners = 2 * std::max(static_cast<int>(n[4]), 2);
        for (int i = 0; i < corners; ++i) {
            const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(corners);
            points.push_back(OnCircle({n[0], n[1]}, i % 2 == 0 ? n[2] : n[3], degrees));
        }
        return PathOutline(points, true, radius);
    }
    shape.Fail("a shape needs one of rect, circle, ellipse, polygon, line, arc, star or group");
}

// One colour, or several spread evenly down the shape, across it, from its middle, or by noise.
class Paint {
public:
    Paint(const YamlValue& colors, const YamlValue& shape, const Outline& outline)
        : direction(shape["gradient"].Text("down")),
          bumps(shape["bumps"].Int(4)),
          seed(static_cast<uint32_t>(shape["seed"].Int(0))),
          low(outline.low),
          size(Highest(outline.high - outline.low, Vec2(1e-6f, 1e-6f))) {
        for (const YamlValue& color : colors.OneOrMany()) {
            stops.push_back(color.AsColor());
        }
        // Progress looks at the first letter alone, which is enough because these four words begin
        // differently. A new direction needs a letter of its own.
        if (direction != "down" && direction != "across" && direction != "radial" && direction != "noise") {
            shape["gradient"].Fail("a gradient runs down, across, radial or by noise");
        }
    }

    bool IsSet() const { return !stops.empty(); }

    // Call it only when IsSet is true, as it needs at least one stop.
    Color At(Vec2 point) const {
        if (stops.size() == 1) {
            return stops[0];
        }
        const float position =
            std::clamp(Progress(Divided(point - low, size)), 0.0f, 1.0f) * static_cast<float>(stops.size() - 1);
        // With three stops, a progress of 0.75 gives position 1.5, halfway between the second and
        // third. At the very end, position 2, the index is held at 1 so that the next stop still
        // exists.
        const size_t index = std::min(static_cast<size_t>(position), stops.size() - 2);
        return Lerp(stops[index], stops[index + 1], position - static_cast<float>(index));
    }

private:
    float Progress(Vec2 unit) const {
        constexpr int OCTAVES = 4;
        constexpr float NOISE_CONTRAST = 2.0f;
        switch (direction[0]) {
            case 'a':
                return unit.x;
            case 'r':
                // The middle of the box gives 0 and the middle of a side 1; corners give about
                // 1.41, which At clamps.
                return 2 * Grown(unit, -0.5f).Length();
            case 'n':
                return 0.5f + (TilingNoise(unit, bumps, OCTAVES, seed) - 0.5f) * NOISE_CONTRAST;
            default:
                return unit.y;
        }
    }

    std::string direction;
    int bumps;
    uint32_t seed;
    Vec2 low;
    Vec2 size;
    std::vector<Color> stops;
};

// Colours are stored without their alpha multiplied in, so the mix is divided by the total alpha.
// Paint at half alpha on an empty pixel thus keeps its full colour and gets alpha 0.5. A total of
// 0 leaves the pixel alone, which avoids 0/0.
void PaintOver(Color& under, const Color& top, float coverage) {
    const float alpha = top.a * coverage;
    const float kept = under.a * (1 - alpha);
    const float total = alpha + kept;
    if (total > 0) {
        under = Color((top.r * alpha + under.r * kept) / total, (top.g * alpha + under.g * kept) / total,
                      (top.b * alpha + under.b * kept) / total, total);
    }
}

float LatticeValue(int x, int y, int period, uint32_t seed) {
    // The remainder of a negative number is negative in C++, so the period is added: -1 with
    // period 4 becomes 3. The wrapping gives column 4 the value of column 0, which makes the noise
    // tile.
    const auto wrap = [period](int v) { return static_cast<uint32_t>((v % period + period) % period); };
    uint32_t bits = wrap(x) * 374761393u + wrap(y) * 668265263u + seed * 2246822519u;
    bits = (bits ^ bits >> 13) * 1274126177u;
    return static_cast<float>((bits ^ bits >> 16) & 0xFFFF) / 65535.0f;
}

}  // namespace

// Repeats after 1 in both directions, for a period of cells in that span. Each octave has cells
// half the size, half the weight and another seed. Dividing by the sum of weights, 1.875 for 4
// octaves, keeps the result in 0..1; octaves must be at least 1 for that sum not to be zero.
float TilingNoise(Vec2 point, int period, int octaves, uint32_t seed) {
    float sum = 0;
    float weights = 0;
    float weight = 1;
    period = std::max(period, 1);
    for (int octave = 0; octave < octaves; ++octave) {
        const float scaledX = point.x * static_cast<float>(period);
        const float scaledY = point.y * static_cast<float>(period);
        const int x = static_cast<int>(std::floor(scaledX));
        const int y = static_cast<int>(std::floor(scaledY));
        const auto ease = [](float t) { return t * t * (3 - 2 * t); };
        const float tx = ease(scaledX - static_cast<float>(x));
        const float ty = ease(scaledY - static_cast<float>(y));
        const auto row = [&](int rowY) {
            const float left = LatticeValue(x, rowY, period, seed);
            return left + (LatticeValue(x + 1, rowY, period, seed) - left) * tx;
        };
        sum += weight * (row(y) * (1 - ty) + row(y + 1) * ty);
        weights += weight;
        weight /= 2;
        period *= 2;
        ++seed;
    }
    return sum / weights;
}

Canvas::Canvas(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width * height), Color(0, 0, 0, 0)) {}

void Canvas::Draw(const YamlValue& shapes, Vec2 view) {
    for (const YamlValue& shape : shapes.OneOrMany()) {
        if (shape.Has("group")) {
            shape.AllowOnly({"group"});
            // The view is all that is handed down, so a fill or turn beside "group" would not
            // reach its shapes.
            Draw(shape["group"], view);
        } else {
            DrawShape(shape, view);
        }
    }
}

void Canvas::DrawShape(const YamlValue& shape, Vec2 view) {
    shape.AllowOnly({"rect", "circle", "ellipse",  "polygon", "line", "arc",  "star", "radius", "bevel", "width",
                     "fill", "stroke", "gradient", "bumps",   "seed", "blur", "turn", "pivot",  "erase", "inside"});
    const Outline outline = ReadOutline(shape);
    const Paint stroke(shape["stroke"], shape, outline);
    // A shape with neither fill nor stroke is filled white; one with a stroke alone stays
    // unfilled.
    const Paint fill(shape["fill"] || stroke.IsSet() ? shape["fill"] : YamlValue::Scalar("ffffff", shape.Place()),
                     shape, outline);
    const float halfStroke = stroke.IsSet() ? shape["width"].Number(1) / 2 : 0;
    const bool erase = shape["erase"].Flag();
    const bool insideOnly = shape["inside"].Flag();
    const Vec2 pixel = Divided(view, Vec2(width, height));
    // The edge is softened over at least one pixel, which smooths it even without a blur.
    const float softness = std::max(shape["blur"].Number(0), std::max(pixel.x, pixel.y));
    const auto coverage = [softness](float distance) {
        // The edge itself is half covered; coverage reaches 1 half a softness inside and 0 half a
        // softness outside.
        const float t = std::clamp(0.5f - distance / softness, 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    };

    const float turn = shape["turn"].Number(0) * DEG_TO_RAD;
    const Vec2 pivot = shape["pivot"].AsVec2((outline.low + outline.high) / 2.0f);
    // Each sample point is turned backwards about the pivot, which shows the shape turned
    // forwards. As the gradient is looked up at that same point, it turns along.
    const Vec2 turnBack(std::cos(turn), -std::sin(turn));
    const float margin = halfStroke + softness;
    // A turned shape may leave its box, so the whole canvas is scanned for it. Otherwise the scan
    // is limited to the box with its margin.
    const Vec2 low = turn != 0 ? Vec2(0, 0) : Divided(Highest(Grown(outline.low, -margin), Vec2()), pixel);
    // The extra 1 makes up for the cast, which rounds down, and for the loops, which stop before
    // the end.
    const Vec2 high = turn != 0 ? Vec2(width, height) : Grown(Divided(Grown(outline.high, margin), pixel), 1);
    for (int y = static_cast<int>(low.y); y < std::min(static_cast<int>(high.y), height); ++y) {
        for (int x = static_cast<int>(low.x); x < std::min(static_cast<int>(high.x), width); ++x) {
            const Vec2 offset = Grown(Vec2(x, y), 0.5f) * pixel - pivot;
            const Vec2 point = pivot + Vec2(offset.x * turnBack.x - offset.y * turnBack.y,
                                            offset.x * turnBack.y + offset.y * turnBack.x);
            const float distance = outline.distance(point);
            if (distance > margin) {
                continue;
            }
            Color& under = At(x, y);
            const float alphaBefore = under.a;
            if (erase) {
                // Lowers the alpha and leaves the colour. With a stroke set, just the band along
                // the edge is erased, and the stroke's own colour has no effect.
                under.a *= 1 - coverage(stroke.IsSet() ? std::abs(distance) - halfStroke : distance);
                continue;
            }
            if (fill.IsSet()) {
                PaintOver(under, fill.At(point), coverage(distance));
            }
            if (stroke.IsSet()) {
                // The absolute distance makes a band centred on the edge, half of it inside the
                // shape. Drawn after the fill, it covers the fill's border.
                PaintOver(under, stroke.At(point), coverage(std::abs(distance) - halfStroke));
            }
            if (insideOnly) {
                // Restoring the alpha lets the shape recolour what is already drawn without adding
                // to it, so empty pixels stay invisible.
                under.a = alphaBefore;
            }
        }
    }
}

// Points off the canvas are ignored, so a caller may draw across the border.
void Canvas::Blend(int x, int y, const Color& color, float coverage) {
    if (x >= 0 && x < width && y >= 0 && y < height) {
        PaintOver(At(x, y), color, coverage);
    }
}

// Gives an empty pixel the colour of a visible neighbour, still at alpha 0. Otherwise texture
// filtering would mix the black of empty pixels into the edges.
Color Canvas::Unfringed(int x, int y) const {
    const Color& own = At(x, y);
    if (own.a > 0) {
        return own;
    }
    for (int nearY = std::max(y - 1, 0); nearY <= std::min(y + 1, height - 1); ++nearY) {
        for (int nearX = std::max(x - 1, 0); nearX <= std::min(x + 1, width - 1); ++nearX) {
            const Color& neighbour = At(nearX, nearY);
            if (neighbour.a > 0) {
                return Color(neighbour.r, neighbour.g, neighbour.b, 0);
            }
        }
    }
    return own;
}

std::vector<Color32> Canvas::ToPixels(bool bottomRowFirst) const {
    std::vector<Color32> result;
    result.reserve(pixels.size());
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            // The result goes into a separate list, so borrowed colours spread by one pixel and no
            // further. With a height of 4 and the bottom row first, row 0 is read from y = 3.
            result.emplace_back(Unfringed(x, bottomRowFirst ? height - 1 - row : row));
        }
    }
    return result;
}

}  // namespace kelvos::packer
