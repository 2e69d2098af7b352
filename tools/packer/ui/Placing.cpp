/*
 * Turns the written sizes of an interface line's children into boxes within the parent's box.
 * PlaceChildren first sets each child against a side of the parent, as if it were alone there. If
 * the parent is a row or a column, LineUp then replaces the places along its axis, while the other
 * axis keeps the first result. Lengths stay elastic throughout, so a box follows a screen larger
 * than the design size.
 */
#include "packer/ui/Placing.h"

#include "packer/ui/Illustrator.h"
#include "packer/ui/Line.h"
#include "packer/ui/Motion.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos::packer {

namespace {

// A length as it is written: a share of the parent's, plus some units.
struct Extent {
    // With a share of 0.5 and -10 units, a parent of 200 gives 200 * 0.5 - 10 = 90.
    Elastic Within(Elastic parent) const { return parent * share + Elastic{units}; }

    float share = 0.0f;
    float units = 0.0f;
    // Written with a star, so in a row it takes what the others leave.
    bool flexible = false;
};

using Extents = std::array<Extent, 2>;

constexpr Extent WHOLE{1.0f, 0.0f, true};

// The result is an index into the boxes' axes, 0 for across and 1 for up; a parent that is no flow
// has none.
std::optional<size_t> FlowAxisOf(const Line& line) {
    if (line.kind != "row" && line.kind != "column") {
        return std::nullopt;
    }
    return line.kind == "row" ? 0 : 1;
}

// What takes no room is skipped by both the measuring and the lining up of a flow, so the two must
// agree on this test.
bool TakesRoom(const Line& line) {
    return !IsMotion(line) && line.kind != "component" && !line.Flag("float");
}

// "*-20" gives the whole less 20 units, "50%" gives half, and "30" gives 30 units whatever the
// parent.
Extent ParseExtent(const std::string& text, const Line& line) {
    const auto number = [&](const std::string& digits) {
        // Nothing after the star or the percent sign counts as zero, but a wholly empty length
        // fails.
        const std::optional<float> value = digits.empty() ? 0.0f : ParseFloat(digits);
        if (!value || text.empty()) {
            line.Fail(fmt::format("'{}' is not a length", text));
        }
        return *value;
    };
    if (text.starts_with('*')) {
        return {1.0f, number(text.substr(1)), true};
    }
    if (const size_t percent = text.find('%'); percent != std::string::npos) {
        return {number(text.substr(0, percent)) / 100.0f, number(text.substr(percent + 1))};
    }
    return {0.0f, number(text)};
}

Extents ParseExtents(const std::string& text, const Line& line) {
    const std::vector<std::string> parts = Text::Split(text, 'x');
    if (parts.size() != 2) {
        line.Fail(fmt::format("'{}' is not a size", text));
    }
    return {ParseExtent(parts[0], line), ParseExtent(parts[1], line)};
}

// On a shape `fill=` is a paint; on an element it is a margin.
std::optional<Extents> WrittenExtents(const Line& line) {
    const std::optional<std::string> size = line.Value("size");
    // A fill wins over a size. The margin is taken off both ends, so a margin of 10 leaves the
    // parent's length less 20.
    if (!IsShape(line) && line.Value("fill")) {
        const Vec2 margin = line.Pair("fill");
        return Extents{{{1.0f, -2.0f * margin.x, true}, {1.0f, -2.0f * margin.y, true}}};
    }
    return size ? std::optional(ParseExtents(*size, line)) : std::nullopt;
}

Extents ExtentsOf(const Line& line, const Line& parent);

// A row without a size is as large as its children, unless they in turn depend on it.
Extents FlowExtents(const Line& flow, size_t axis) {
    Extent along;
    Extent across;
    float gap = 0.0f;
    bool dependent = false;
    for (const Line& child : flow.children) {
        if (TakesRoom(child)) {
            const Extents extents = ExtentsOf(child, flow);
            // One child with a share makes the sum of units meaningless, since its length needs
            // the flow's own.
            dependent = dependent || extents[axis].share != 0.0f;
            // The first child adds no gap and each later one does: 40 and 60 with a gap of 10 make
            // 110.
            along.units += std::exchange(gap, flow.Number("gap", 0.0f)) + extents[axis].units;
            across.units = std::max(across.units, extents[1 - axis].share == 0.0f ? extents[1 - axis].units : 0.0f);
        }
    }
    Extents extents;
    extents[axis] = dependent ? WHOLE : along;
    // Across the axis the largest fixed child decides; with none, the flow takes its parent's
    // whole breadth.
    extents[1 - axis] = across.units > 0.0f ? across : WHOLE;
    return extents;
}

// FlowExtents calls back into this for each child that takes room, so nested flows are measured
// from the inside out. What is written comes before what is derived.
Extents ExtentsOf(const Line& line, const Line& parent) {
    constexpr float LABEL_LINE_HEIGHT = 1.4f;
    constexpr float DEFAULT_FONT_SIZE = 20.0f;
    if (const std::optional<Extents> written = WrittenExtents(line)) {
        return *written;
    }
    if (const std::optional<size_t> axis = FlowAxisOf(line)) {
        return FlowExtents(line, *axis);
    }
    if (IsFreeLabel(line, parent)) {
        return {};
    }
    if (line.kind == "label") {
        return {WHOLE, {0.0f, std::round(line.Number("fontsize", DEFAULT_FONT_SIZE) * LABEL_LINE_HEIGHT)}};
    }
    const bool isContainer = line.kind == "group" || line.kind == "box" || line.kind == "panel";
    return isContainer && line.Value("side") ? Extents{} : Extents{WHOLE, WHOLE};
}

LayoutBox PlaceAgainstSide(const Line& line, const Extents& extents, const LayoutBox& inner) {
    const Vec2 side = widgets::PivotShare(line.Choice<widgets::Pivot>("side").value_or(widgets::Pivot::Center));
    const Vec2 offset = line.Pair("at");
    LayoutBox box;
    for (size_t axis = 0; axis < 2; ++axis) {
        const float share = axis == 0 ? side.x : side.y;
        // At the far edge the offset is turned round, so a positive one leads inward from either
        // edge. A box of 50 at the right of a parent of 200, with an offset of 10, is centered at
        // 75 - 10 = 65.
        const float inward = (axis == 0 ? offset.x : offset.y) * (share == 1.0f ? -1.0f : 1.0f);
        box.size[axis] = extents[axis].Within(inner.size[axis]);
        box.center[axis] = inner.center[axis] + (inner.size[axis] - box.size[axis]) * (share - 0.5f) + Elastic{inward};
    }
    return box;
}

float JustifyShare(const Line& flow) {
    const std::string justify = flow.Value("justify").value_or("start");
    if (justify != "start" && justify != "center" && justify != "end") {
        flow.Fail("justify is start, center or end");
    }
    return justify == "start" ? 0.0f : (justify == "center" ? 0.5f : 1.0f);
}

// Replaces the places and lengths along the flow's axis.
void LineUp(const Line& flow, size_t axis, const std::vector<const Line*>& children, const LayoutBox& inner,
            std::vector<LayoutBox>& boxes) {
    const Elastic gap{flow.Number("gap", 0.0f)};
    // Each child below takes off a gap, one more than there are between them, so one is added
    // beforehand. In 300 units with a gap of 10, a child of 80 and a starred one leave 310 - 90 -
    // 10 = 210.
    Elastic spare = inner.size[axis] + gap;
    float flexibleCount = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        if (TakesRoom(*children[i])) {
            const bool flexible = ExtentsOf(*children[i], flow)[axis].flexible;
            spare = spare - gap - (flexible ? Elastic{} : boxes[i].size[axis]);
            flexibleCount += flexible ? 1.0f : 0.0f;
        }
    }

    // A column runs downward, while its axis counts upward.
    const float direction = axis == 0 ? 1.0f : -1.0f;
    const float justify = JustifyShare(flow);
    // Flexible children use up the spare length, which leaves nothing to justify.
    Elastic used = flexibleCount > 0.0f ? Elastic{} : spare * justify;
    for (size_t i = 0; i < children.size(); ++i) {
        if (!TakesRoom(*children[i])) {
            continue;
        }
        Elastic& length = boxes[i].size[axis];
        if (const Extent extent = ExtentsOf(*children[i], flow)[axis]; extent.flexible) {
            // The star's share of 1 applies to an equal part of the spare length, not to the
            // parent's.
            length = extent.Within(spare * (1.0f / flexibleCount));
        }
        // A nudge moves this child alone; the ones after it stay where they were.
        const Vec2 nudge = children[i]->Pair("at");
        boxes[i].center[axis] = inner.center[axis] + (used + (length - inner.size[axis]) * 0.5f) * direction +
                                Elastic{axis == 0 ? nudge.x : nudge.y};
        used = used + length + gap;
    }
}

}  // namespace

LayoutBox LayoutBox::Centered(Vec2 size) {
    return {{}, {Elastic{size.x}, Elastic{size.y}}};
}

std::vector<LayoutBox> PlaceChildren(const Line& parent, const std::vector<const Line*>& children,
                                     const LayoutBox& inner) {
    std::vector<LayoutBox> boxes;
    for (const Line* child : children) {
        child->Flag("float");
        // Every child gets a box, even one that takes no room, because LineUp matches boxes to
        // children by index.
        boxes.push_back(PlaceAgainstSide(*child, ExtentsOf(*child, parent), inner));
    }
    if (const std::optional<size_t> axis = FlowAxisOf(parent)) {
        LineUp(parent, *axis, children, inner, boxes);
    }
    return boxes;
}

Vec2 ResolveSize(const std::string& text, Vec2 parentSize, const Line& line) {
    const Extents extents = ParseExtents(text, line);
    // A parent without an elastic share gives results without one, so the fixed part is the whole
    // answer. "*-20x50%" within 200 by 100 is 180 by 50.
    return {extents[0].Within({parentSize.x}).fixed, extents[1].Within({parentSize.y}).fixed};
}

bool IsFreeLabel(const Line& line, const Line& parent) {
    return line.kind == "label" && !WrittenExtents(line) && (!FlowAxisOf(parent) || line.Flag("float"));
}

}  // namespace kelvos::packer
