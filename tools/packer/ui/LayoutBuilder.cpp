/*
 * Turns a tree of parsed layout lines into the nested property bags of one packed object asset,
 * with a node for each element. A node is built in fixed steps: its name is registered, its pivot,
 * origin and box are located, the builder for its kind adds components, the common components
 * follow, and then its children are placed and built the same way. Order in the layout matters,
 * because screen rectangles are recorded while elements are built and `anchored` can only look up
 * those already there. Other references are just collected on the way and compared with the known
 * names once the whole tree is built.
 */
#include "packer/ui/LayoutBuilder.h"

#include "packer/ui/AtlasBuilder.h"
#include "packer/ui/Line.h"
#include "packer/ui/Look.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Sprite.h"
#include "runtime/widgets/Widgets.h"
#include "runtime/widgets/camera/ScreenPlacement.h"
#include "runtime/widgets/lists/Grid.h"
#include "runtime/widgets/tweens/TweenTrigger.h"

namespace kelvos::packer {

namespace {

using widgets::Pivot;

// Used when a scroll line gives no `soft`. InnerBoxOf takes it off both ends of the scrolling
// axis, so the default costs the content 16 units of length.
constexpr float DEFAULT_SCROLL_SOFTNESS = 8.0f;

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vec2 WholeUnits(Vec2 v) {
    return {std::round(v.x), std::round(v.y)};
}

// The first line below this one, depth first, that passes the test.
const Line* FindBelow(const Line& line, const std::function<bool(const Line&)>& test) {
    // A child is tested before its own descendants, and the starting line itself is not tested.
    // The result points into the tree, so it lives only as long as the lines do.
    for (const Line& child : line.children) {
        if (const Line* found = test(child) ? &child : FindBelow(child, test)) {
            return found;
        }
    }
    return nullptr;
}

const Line* FirstOfKind(const Line& line, std::string_view kind) {
    return FindBelow(line, [kind](const Line& child) { return child.kind == kind; });
}

bool IsList(const Line& line) {
    return line.kind == "grid" || line.kind == "table";
}

// Null is accepted, so elements without a parent can ask too. Vertical is the default direction:
// only `horizontal` changes it, and a `vertical` word on the scroll makes no difference.
bool ScrollsVertically(const Line* line) {
    return line && line->kind == "scroll" && !line->Flag("horizontal");
}

// Only the scrolling axis is softened, so a vertical scroll without `soft` gives (0, 8) and a
// horizontal one (8, 0).
Vec2 SoftnessOf(const Line& scroll) {
    const float softness = scroll.Number("soft", DEFAULT_SCROLL_SOFTNESS);
    return ScrollsVertically(&scroll) ? Vec2(0.0f, softness) : Vec2(softness, 0.0f);
}

// In a list that scrolls up and down, lines of a given length run across.
widgets::Arrangement ArrangementOf(const Line& grid, const Line* parent) {
    if (grid.Flag("cellsnap")) {
        return widgets::Arrangement::CellSnap;
    }
    // A grid takes over the direction of its scroll only if it says nothing about direction or
    // line length itself. In a vertical scroll a plain grid becomes Vertical, while one with
    // `perline` 3 becomes Horizontal, giving rows of three that follow each other downwards.
    const bool inherits = !grid.Flag("horizontal") && grid.Number("perline", 0.0f) == 0.0f;
    return grid.Flag("vertical") || (inherits && ScrollsVertically(parent)) ? widgets::Arrangement::Vertical
                                                                            : widgets::Arrangement::Horizontal;
}

// The list's own `pivot` wins, then that of a scroll directly around it, then the usual one for
// its kind and direction. BuildScroll calls this as well, so that the view and a list directly
// inside it agree on where the content starts.
Pivot ListPivotOf(const Line& list, const Line* parent) {
    const std::optional<Pivot> inherited =
        parent && parent->kind == "scroll" ? parent->Choice<Pivot>("pivot") : std::nullopt;
    const bool downward = ScrollsVertically(parent) || (list.kind == "grid" && list.Flag("vertical"));
    const Pivot usual = list.kind == "table" ? Pivot::TopLeft : (downward ? Pivot::Top : Pivot::Left);
    return list.Choice<Pivot>("pivot").value_or(inherited.value_or(usual));
}

// An explicit `align` beats `pivot`, which beats `side`. Without the first two, a label that is
// not free uses only the column of `side`, and its row depends on the overflow: the top row for
// `height`, the middle row otherwise.
Pivot LabelPivotOf(const Line& label, const Line& parent) {
    const std::optional<Pivot> pivot = label.Choice<Pivot>("pivot");
    const std::optional<Pivot> align = label.Choice<Pivot>("align");
    const Pivot side = label.Choice<Pivot>("side").value_or(Pivot::Center);
    if (align || pivot || IsFreeLabel(label, parent)) {
        return align.value_or(pivot.value_or(side));
    }
    const Pivot rowStart = label.Value("overflow") == "height" ? Pivot::TopLeft : Pivot::Left;
    // This needs the pivots to be numbered row by row, three to a row, so that the remainder is
    // the column. A centred side has column 1, which turns Left into Center and TopLeft into Top.
    return static_cast<Pivot>(ToInt(rowStart) + ToInt(side) % 3);
}

// Radio groups are shared by the whole scene, so a named one is numbered by its layout as well.
int RadioGroupOf(const std::string& group, const std::string& layout) {
    // Six hex digits reach 16777215 at most, so adding FIRST_NAMED_GROUP stays within a 32-bit
    // int; eight digits could overflow it.
    constexpr size_t DIGITS = 6;
    constexpr int FIRST_NAMED_GROUP = 1000;
    const std::string digest = Text::ToHex(Crypto::Md5(Concat(layout, "/", group)));
    // A group written as a number is used as it stands, so `2` means the same group in every
    // layout. A name such as `tabs` in layout `shop` is numbered from the digest of `shop/tabs`
    // and lands at 1000 or above.
    return ParseInt(group).value_or(FIRST_NAMED_GROUP + static_cast<int>(*ParseHex(digest.substr(0, DIGITS))));
}

// Copies each word as a property, as a number where it parses as one and as text otherwise. A word
// without a value becomes the number 1.
engine::PropertyBag VerbatimComponent(const Line& line) {
    engine::PropertyBag component;
    for (const Line::Word& word : line.words) {
        if (const std::optional<double> number = ParseDouble(word.value.value_or("1"))) {
            component.Set(word.key, *number);
        } else {
            // A missing value was parsed as "1" above and took the other branch, so there is a
            // value to read here.
            component.Set(word.key, *word.value);
        }
    }
    return component;
}

}  // namespace

// Holds only the fixed part of the origin. The part that follows the screen size goes into the
// ScreenFit component instead.
Vec2 LayoutBuilder::Element::Position() const {
    return WholeUnits({origin[0].fixed, origin[1].fixed});
}

// Built from summed positions alone: neither `turn` nor `scale`, of this element or of those
// around it, changes the rectangle.
Rect LayoutBuilder::Element::ScreenRect() const {
    const Vec2 center = screenOrigin + box.Center();
    return Rect::FromMinMax(center - box.Size() * 0.5f, center + box.Size() * 0.5f);
}

// The type is stored in the bag itself, which is what AddCollider searches for later.
void LayoutBuilder::Element::Add(const std::string& type, engine::PropertyBag component) {
    node.Add("components", component.Set("type", type));
}

LayoutBuilder::LayoutBuilder(const Look& look, AtlasBuilder& atlas, Diagnostics& diagnostics)
    : look(look), atlas(atlas), diagnostics(diagnostics) {}

// Leaves out ownPrefix, which BuildLabel puts in front.
std::string LayoutBuilder::FontAssetName(const std::string& font) {
    return "font_" + font;
}

// Use a fresh builder for each root: names, references and screen rectangles are not emptied here,
// so those of an earlier layout would still count.
PackedAsset LayoutBuilder::Build(const Line& root) {
    asset = {.name = root.name, .type = "object", .where = root.where};
    ownPrefix = root.Flag("standalone") ? root.name + "_" : "";
    // Has to run before any node is built, since every node checks whether its name is among the
    // targets, and a motion may be written after the element it moves.
    motionTargets.Collect(root);
    LayoutBox screen = LayoutBox::Centered(widgets::ScreenFit::DESIGN_SIZE);
    screen.size[0].share = 1.0f;
    screen.size[1].share = 1.0f;
    // The root is placed as the only child of an empty line, so it goes through the same placement
    // as other elements.
    asset.properties = BuildNode(root, nullptr, PlaceChildren({}, {&root}, screen).front());
    asset.properties.Set("layer", widgets::UI_LAYER);

    // Checked only now because a reference may name an element written further down. Each missing
    // name gets its own error instead of ending the build at the first.
    for (const auto& [name, where] : references) {
        if (!names.contains(name)) {
            diagnostics.Error(where, fmt::format("the layout has no element '{}'", name));
        }
    }
    return std::move(asset);
}

// Gives the name of the list item that a line is or lies in, or an empty string outside lists.
// With a grid holding `cell`, which holds `icon`, both `cell` and `icon` give `cell`.
std::string LayoutBuilder::ItemTemplateOf(const Line& line, const Element* parent) {
    const auto isList = [](const Element* element) {
        return element && (element->line.kind == "grid" || element->line.kind == "table");
    };
    if (isList(parent)) {
        return line.name;
    }
    // Climbs until an element's parent is a list, so within nested lists the innermost item
    // counts.
    for (const Element* element = parent; element; element = element->parent) {
        if (isList(element->parent)) {
            return element->line.name;
        }
    }
    return {};
}

engine::PropertyBag LayoutBuilder::BuildNode(const Line& line, const Element* parent, const LayoutBox& place) {
    static const std::map<std::string, KindBuilder> KINDS = {
        {"screen", &LayoutBuilder::BuildPanel},    {"panel", &LayoutBuilder::BuildPanel},
        {"group", &LayoutBuilder::BuildGroup},     {"row", &LayoutBuilder::BuildGroup},
        {"column", &LayoutBuilder::BuildGroup},    {"box", &LayoutBuilder::BuildBox},
        {"sprite", &LayoutBuilder::BuildSprite},   {"label", &LayoutBuilder::BuildLabel},
        {"picture", &LayoutBuilder::BuildPicture}, {"mesh", &LayoutBuilder::BuildMesh},
        {"tap", &LayoutBuilder::BuildTap},         {"toggle", &LayoutBuilder::BuildToggle},
        {"slider", &LayoutBuilder::BuildSlider},   {"input", &LayoutBuilder::BuildInput},
        {"scroll", &LayoutBuilder::BuildScroll},   {"grid", &LayoutBuilder::BuildGrid},
        {"table", &LayoutBuilder::BuildTable},
    };
    const KindBuilder* builder = Find(KINDS, line.kind);
    if (!builder) {
        line.Fail(fmt::format("'{}' is neither a kind of element nor a template", line.kind));
    }
    const std::string item = ItemTemplateOf(line, parent);
    // If the name is known, emplace keeps the existing entry, so the error points to its first
    // use.
    if (const auto [earlier, isNew] = names.emplace(line.name, line.where); !isNew) {
        const std::string& earlierItem = nameItems[line.name];
        // A name may recur only in different list items: `icon` can stand in items `a` and `b`,
        // but not twice in `a`, nor once in an item and once outside any list.
        if (item.empty() || earlierItem.empty() || item == earlierItem) {
            line.Fail(Concat("this name is already used at ", earlier->second.ToString()));
        }
    }
    nameItems[line.name] = item;

    Element element{.line = line, .parent = parent};
    // Must come before the node's position is written and the kind builder runs, as both read the
    // origin, box and depths set here.
    Locate(element, place);
    const Vec2 scale = line.Pair("scale", Vec2::One());
    element.node.Set("name", line.name).Set("position", Vec3(element.Position())).Set("active", !line.Flag("hidden"));
    element.node.Set("rotation", Vec3(0.0f, 0.0f, line.Number("turn", 0.0f))).Set("scale", Vec3(scale, 1.0f));
    (this->**builder)(element);
    // Must follow the kind builder, which through FrameBag decides `anchored` and records the
    // screen rectangle; both are tested there.
    AddCommonComponents(element);
    AddChildren(element);
    // Comes last because the builder, the common components and the children all read words of
    // this line.
    diagnostics.Attempt([&] { line.RequireAllUnderstood(); });
    return std::move(element.node);
}

// Works out the pivot, the origin within the parent, the box around that origin and the depths.
// The pivot changes where the origin lies but leaves the box where `place` put it.
void LayoutBuilder::Locate(Element& element, const LayoutBox& place) const {
    const Line& line = element.line;
    const Element* parent = element.parent;
    if (IsList(line)) {
        element.pivot = ListPivotOf(line, parent ? &parent->line : nullptr);
    } else if (line.kind == "label" && parent) {
        element.pivot = LabelPivotOf(line, parent->line);
    } else if (line.kind != "scroll") {
        // On a scroll, `pivot` speaks of the content and is read by ListPivotOf and BuildScroll,
        // so it does not become the element's own pivot.
        element.pivot = line.Choice<Pivot>("pivot").value_or(Pivot::Center);
    }

    // A grid's origin is the middle of the cell at its pivot.
    const Vec2 cell = line.kind == "grid" ? ResolveSize(line.Required("cell"), place.Size(), line) : Vec2();
    // Measured from the middle, so a left pivot has -0.5 in x. A box 200 wide then has its origin
    // 100 left of its centre. For a grid with cells 50 wide it is (200 - 50) * -0.5 = -75, the
    // middle of the leftmost cell.
    const Vec2 share = widgets::PivotShare(element.pivot) - Vec2(0.5f, 0.5f);
    for (size_t axis = 0; axis < 2; ++axis) {
        const Elastic reach =
            (place.size[axis] - Elastic{axis == 0 ? cell.x : cell.y}) * (axis == 0 ? share.x : share.y);
        element.origin[axis] = place.center[axis] + reach;
        // The opposite of the shift given to the origin, so the two cancel and the box keeps its
        // place.
        element.box.center[axis] = reach * -1.0f;
    }
    element.box.size = place.size;
    // Adds the rounded position that the node itself receives, so anchor offsets are measured from
    // where the nodes really stand.
    element.screenOrigin = (parent ? parent->screenOrigin : Vec2()) + element.Position();

    const bool isPanel = line.kind == "screen" || line.kind == "panel" || line.kind == "scroll";
    // Widgets and panels inherit separate depths. A `depth` on a panel changes only panelDepth,
    // and the widgets inside still start from the widget depth around that panel.
    element.depth = parent ? parent->depth : 0;
    element.panelDepth = parent ? parent->panelDepth : 0;
    int& depth = isPanel ? element.panelDepth : element.depth;
    depth = RoundToInt(line.Number("depth", static_cast<float>(depth)));
}

// The box in which an element's children are placed.
LayoutBox LayoutBuilder::InnerBoxOf(const Element& element) {
    const Line& line = element.line;
    LayoutBox inner = element.box;
    if (line.kind == "grid") {
        // Each item gets a cell-sized box around its own origin instead of a part of the grid's
        // box. The size must resolve as it does in Locate, which relies on the same cell to find
        // the grid's origin.
        return LayoutBox::Centered(ResolveSize(line.Required("cell"), inner.Size(), line));
    }
    if (line.kind == "table") {
        // Items are placed around the table's origin, which lies at its pivot, but still measure
        // themselves against the table's full size.
        inner.center = {};
    } else if (line.kind == "scroll") {
        // Keeps content out of the softened strips at both ends: a horizontal scroll 300 wide with
        // softness 8 leaves 284. The other axis has softness 0 and loses nothing.
        inner.size[0].fixed -= 2.0f * SoftnessOf(line).x;
        inner.size[1].fixed -= 2.0f * SoftnessOf(line).y;
    }
    return inner;
}

// Sorts the lines below the element: `component` lines become components as written, motion lines
// are skipped because AddCommonComponents has dealt with them, and the rest become child nodes.
void LayoutBuilder::AddChildren(Element& element) {
    std::vector<const Line*> children;
    for (const Line& child : element.line.children) {
        if (child.kind == "component") {
            element.Add(child.name, VerbatimComponent(child));
        } else if (!IsMotion(child)) {
            children.push_back(&child);
        }
    }
    const std::vector<LayoutBox> places = PlaceChildren(element.line, children, InnerBoxOf(element));
    for (size_t i = 0; i < children.size(); ++i) {
        // Attempted one by one, so an element that fails is left out while its siblings are still
        // built and checked. `places` runs parallel to `children`, so both must keep the same
        // order.
        diagnostics.Attempt([&] { element.node.Add("children", BuildNode(*children[i], &element, places[i])); });
    }
}

void LayoutBuilder::AddCommonComponents(Element& element) {
    const Line& line = element.line;
    if (line.Flag("block")) {
        AddCollider(element);
    }
    if (line.Flag("relay")) {
        AddCollider(element);
        element.Add("TouchRelay");
    }
    // The shares say how far the origin moves and the box grows as the screen departs from the
    // design size. A box with size share 1, centre share 0 and a left pivot gets a move of -0.5
    // and a growth of 1 in x.
    const Vec2 move(element.origin[0].share, element.origin[1].share);
    const Vec2 growth(element.box.size[0].share, element.box.size[1].share);
    // Growth only matters where there is something to resize: a widget or panel, which FrameBag
    // has recorded, or a blocking collider. A plain group is only moved.
    const bool hasSize = screenRects.contains(line.name) || line.Flag("block");
    // An anchored element takes its rectangle from its target, so it gets no ScreenFit.
    if (!element.anchored && (move != Vec2() || (hasSize && growth != Vec2()))) {
        element.Add("ScreenFit", engine::PropertyBag().Set("position", move).Set("size", growth));
    }
    if (const std::optional<std::string> palette = line.Value("palette")) {
        element.Add("StyleOverrideDefinitions", engine::PropertyBag().Set("palette", *palette));
    }
    if (const std::optional<std::string> style = line.Value("styled")) {
        element.Add("StyleOverrideApplier", engine::PropertyBag().Set("style", *style).Set("definitions", "/"));
    }

    if (motionTargets.faded.contains(line.name)) {
        element.Add("AnimatedAlpha");
    }
    if (motionTargets.moved.contains(line.name)) {
        element.Add("AnimatedOffset");
    }
    AddMotion(line, element.Position(), look, element.node);
    for (const Line& motion : line.children) {
        for (const Line& track : motion.children) {
            // A track called `.` names no element and must stay out of the references, or the
            // final check would report it.
            if (IsMotion(motion) && track.name != ".") {
                Refer(track.name, track);
            }
        }
    }
}

// Hands the name back so that it can be set in a bag in the same expression. Whether the element
// exists is only checked at the end of Build.
std::string LayoutBuilder::Refer(const std::string& name, const Line& line) {
    references.emplace_back(name, line.where);
    return name;
}

// Makes the part common to widgets and panels: depth and anchor. It also records the screen
// rectangle and sets `anchored`, so it has to run before AddCommonComponents.
engine::PropertyBag LayoutBuilder::FrameBag(Element& element, int depth) {
    const Line& line = element.line;
    const Rect own = element.ScreenRect();
    // Stored for every widget and panel, as any later one may anchor to it.
    screenRects[line.name] = own;
    engine::PropertyBag frame;
    frame.Set("depth", depth);

    std::optional<std::string> target = line.Value("anchored");
    // A bare `anchored` means the parent. The parent must then be a widget or panel, since groups
    // have no recorded rectangle.
    if (line.Flag("anchored") && element.parent) {
        target = element.parent->line.name;
    }
    Vec4 offsets;
    if (target) {
        const Rect* other = Find(screenRects, *target);
        if (!other) {
            line.Fail(
                fmt::format("it can only be anchored to a widget or panel written before it, not to '{}'", *target));
        }
        // Distances between matching edges, which keep the arrangement as laid out. An element
        // from x 10 to 90 anchored to one from 0 to 100 gets 10 on the left and -10 on the right.
        offsets = {own.x - other->x, own.y - other->y, own.XMax() - other->XMax(), own.YMax() - other->YMax()};
    } else if ((target = line.Value("around"))) {
        // Needs no rectangle of the target, so unlike `anchored` this may name an element written
        // later. A pad of (4, 2) gives (-4, -2, 4, 2), reaching past the target on all sides.
        const Vec2 pad = line.Pair("pad");
        offsets = {-pad.x, -pad.y, pad.x, pad.y};
    }
    element.anchored = target.has_value();
    if (target) {
        frame.Set("anchor", Refer(*target, line)).Set("anchorAbsolute", offsets);
        // Ties each edge to the same edge of the target, which is what the offsets above are
        // measured from.
        frame.Set("anchorRelative", Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    }
    return frame;
}

engine::PropertyBag LayoutBuilder::WidgetBag(Element& element) {
    const Line& line = element.line;
    Color color = look.ParseColor(line.Value("color").value_or(line.kind == "label" ? "ink" : "ffffff"), line);
    // Multiplied into the colour's own alpha: 0.5 in the colour and `alpha` 0.5 give 0.25.
    color.a *= line.Number("alpha", 1.0f);
    engine::PropertyBag widget = FrameBag(element, element.depth);
    widget.Set("size", WholeUnits(element.box.Size())).Set("pivot", ToString(element.pivot)).Set("color", color);
    widget.Set("skipBounds", line.Flag("unbounded")).Set("behind", line.Flag("behind")).Set("resizesCollider", true);
    return widget;
}

engine::PropertyBag LayoutBuilder::PanelBag(Element& element) {
    const Vec2 center = element.box.Center();
    const Vec2 size = element.box.Size();
    engine::PropertyBag panel = FrameBag(element, element.panelDepth);
    // The region is a centre and a size relative to the node's origin, not four edges as in the
    // anchor offsets.
    panel.Set("region", Vec4(center.x, center.y, size.x, size.y)).Set("alpha", element.line.Number("alpha", 1.0f));
    return panel;
}

// Can be asked for repeatedly: a tap that also has `block` and `relay` asks three times and gets
// one collider.
void LayoutBuilder::AddCollider(Element& element) {
    const auto isCollider = [](const engine::PropertyBag& bag) { return bag.GetText("type") == "BoxCollider"; };
    if (std::ranges::none_of(element.node.GetBags("components"), isCollider)) {
        element.Add(
            "BoxCollider",
            engine::PropertyBag().Set("size", Vec3(element.box.Size())).Set("center", Vec3(element.box.Center())));
    }
}

// Groups, rows and columns are bare nodes. Without a widget or panel they have no recorded
// rectangle, so nothing can be `anchored` to them.
void LayoutBuilder::BuildGroup(Element&) {}

void LayoutBuilder::BuildBox(Element& element) {
    element.Add("Widget", WidgetBag(element));
}

void LayoutBuilder::BuildPanel(Element& element) {
    const Vec2 softness = element.line.Pair("soft");
    const bool clips = element.line.Flag("clip");
    // Any softness makes the clipping soft, with or without `clip`.
    const std::string clipping = softness != Vec2() ? "Soft" : (clips ? "Hard" : "None");
    element.Add("Panel", PanelBag(element).Set("clipping", clipping).Set("softness", softness));
}

void LayoutBuilder::BuildSprite(Element& element) {
    const Line& line = element.line;
    const std::optional<std::string> glyph = line.Value("glyph");
    // A named image wins over a glyph, and a sprite with neither falls back to `bkgClear`. The
    // result must exist in the atlas whichever way it was chosen.
    const std::string image =
        line.Value("image").value_or(glyph ? atlas.SpriteOfGlyph(*glyph, line.where) : "bkgClear");
    if (!atlas.HasSprite(image)) {
        line.Fail(fmt::format("there is no sprite '{}'", image));
    }
    usedSprites.insert(image);
    // Read only so that the word counts as understood; BuildToggle looks for it from above.
    line.Flag("checkmark");
    engine::PropertyBag sprite = WidgetBag(element);
    sprite.Set("atlas", ownPrefix + AtlasBuilder::ASSET_NAME)
        .Set("sprite", image)
        .Set("fill", line.Number("value", 1.0f));
    sprite.Set("fillMode", ToString(line.Choice<widgets::FillMode>("filled").value_or(widgets::FillMode::Horizontal)));
    element.Add("Sprite", sprite);
}

void LayoutBuilder::BuildLabel(Element& element) {
    static const std::map<std::string, widgets::Overflow> OVERFLOWS = {{"free", widgets::Overflow::ResizeFreely},
                                                                       {"shrink", widgets::Overflow::ShrinkToFit},
                                                                       {"height", widgets::Overflow::ResizeHeight},
                                                                       {"clamp", widgets::Overflow::Clamp}};
    const Line& line = element.line;
    const bool isFree = element.parent && IsFreeLabel(line, element.parent->line);
    // Free labels size themselves by default, while others shrink to fit their box. A label that
    // is the root has no parent and so counts as not free.
    const widgets::Overflow* overflow = Find(OVERFLOWS, line.Value("overflow").value_or(isFree ? "free" : "shrink"));
    if (!overflow) {
        line.Fail("overflow is free, shrink, height or clamp");
    }
    const std::string font = line.Value("font").value_or("regular");
    if (!look.Fonts.contains(font)) {
        line.Fail(fmt::format("there is no font '{}'", font));
    }
    usedFonts.insert(font);
    // Read before the choice below, because an `outline` would otherwise skip it and leave
    // `shadow` not understood. With both given, the outline wins.
    const bool shadow = line.Flag("shadow");
    const std::string effect = line.Flag("outline") ? "Outline" : (shadow ? "Shadow" : "None");

    engine::PropertyBag label = WidgetBag(element);
    label.Set("text", line.Value("text").value_or(""))
        .Set("font", ownPrefix + FontAssetName(font))
        .Set("effect", effect);
    label.Set("fontSize", line.Number("fontsize", 20.0f)).Set("maxLines", line.Number("lines", 0.0f));
    element.Add("Label", label.Set("overflow", ToString(*overflow)));
}

void LayoutBuilder::BuildPicture(Element& element) {
    engine::PropertyBag picture = WidgetBag(element);
    if (const std::optional<std::string> texture = element.line.Value("texture")) {
        picture.Set("texture", *texture);
        // Listed among the asset's needs as well, since the bag holds the texture only by name.
        asset.needs.push_back(*texture);
    }
    element.Add("Picture", picture);
}

void LayoutBuilder::BuildMesh(Element& element) {
    engine::PropertyBag material;
    material.Set("shader", "Unlit/Transparent Colored");
    if (const std::optional<std::string> texture = element.line.Value("texture")) {
        material.Set("texture", *texture);
        asset.needs.push_back(*texture);
    }
    element.Add("MeshRenderer", engine::PropertyBag().Set("material", material));
    element.Add("MaterialQuad", WidgetBag(element));
}

void LayoutBuilder::BuildTap(Element& element) {
    const Line& line = element.line;
    // A tap is an invisible widget with a collider; what shows are its children.
    BuildBox(element);
    AddCollider(element);

    engine::PropertyBag button;
    const Line* background = FirstOfKind(line, "sprite");
    // Without `tint` the first sprite at any depth below is tinted. An empty `tint` switches this
    // off even if there is a sprite.
    if (const std::string tint = line.Value("tint").value_or(background ? background->name : ""); !tint.empty()) {
        button.Set("tint", Refer(tint, line));
    }
    element.Add("Button", button);
    if (!line.Flag("still")) {
        element.Add("ButtonTap");
    }
    if (const std::optional<std::string> target = line.Value("plays")) {
        // Read only together with `plays`, so a `direction` on its own is left as a word not
        // understood.
        const auto direction =
            line.Choice<widgets::PlayDirection>("direction").value_or(widgets::PlayDirection::Toggle);
        element.Add("TweenTrigger",
                    engine::PropertyBag().Set("target", Refer(*target, line)).Set("direction", ToString(direction)));
    }
}

void LayoutBuilder::BuildToggle(Element& element) {
    const Line& line = element.line;
    BuildTap(element);
    engine::PropertyBag toggle;
    // Toggles without `radio` get group 0, the plain number, not a group numbered by the layout.
    toggle.Set("value", line.Flag("checked")).Set("group", RadioGroupOf(line.Value("radio").value_or("0"), asset.name));
    if (const Line* mark = FindBelow(line, [](const Line& child) { return child.Flag("checkmark"); })) {
        toggle.Set("checkmark", mark->name);
    }
    element.Add("Toggle", toggle);
}

void LayoutBuilder::BuildSlider(Element& element) {
    BuildBox(element);
    element.Add("Slider", engine::PropertyBag().Set("value", element.line.Number("value", 0.5f)));
}

void LayoutBuilder::BuildInput(Element& element) {
    // The first label at any depth below receives the text; without one the element fails before
    // any component is added.
    const Line* label = FirstOfKind(element.line, "label");
    if (!label) {
        element.line.Fail("an input needs a label to write into");
    }
    BuildBox(element);
    AddCollider(element);
    element.Add("TextInput",
                engine::PropertyBag().Set("label", label->name).Set("limit", element.line.Number("limit", 0.0f)));
}

void LayoutBuilder::BuildScroll(Element& element) {
    const Line& line = element.line;
    // Read only to be accepted, as vertical is already the default.
    line.Flag("vertical");
    // Read here because BuildGrid skips the scroll's `snap` when the grid has its own, and a
    // scroll without a grid would never have it read.
    line.Flag("snap");
    element.Add("Panel", PanelBag(element).Set("clipping", "Soft").Set("softness", SoftnessOf(line)));
    // Its items still drag it; only the empty parts let touches through to what lies beneath.
    if (!line.Flag("passthrough")) {
        AddCollider(element);
    }

    // The view takes its pivot from the first list at any depth, treating this scroll as that
    // list's parent. Without a list its own `pivot` counts, or TopLeft.
    const Line* list = FindBelow(line, IsList);
    const Pivot pivot = list ? ListPivotOf(*list, &line) : line.Choice<Pivot>("pivot").value_or(Pivot::TopLeft);
    engine::PropertyBag view;
    view.Set("movement", ScrollsVertically(&line) ? "Vertical" : "Horizontal").Set("pivot", ToString(pivot));
    element.Add("ScrollView", view.Set("disableDragIfFits", !line.Flag("elastic")));
}

void LayoutBuilder::BuildGrid(Element& element) {
    const Line& line = element.line;
    const Line* parent = element.parent ? &element.parent->line : nullptr;
    engine::PropertyBag grid;
    grid.Set("arrangement", ToString(ArrangementOf(line, parent))).Set("pivot", ToString(element.pivot));
    element.Add("Grid", grid.Set("cell", InnerBoxOf(element).Size()).Set("perLine", line.Number("perline", 0.0f)));
    // Only a grid directly inside a scroll gets ChildCentering. It is added even without `snap`,
    // which merely sets whether it snaps, and may stand on either line.
    if (parent && parent->kind == "scroll") {
        element.Add("ChildCentering", engine::PropertyBag().Set("snaps", line.Flag("snap") || parent->Flag("snap")));
    }
}

void LayoutBuilder::BuildTable(Element& element) {
    const Line& line = element.line;
    // In a vertical scroll a table is a single column unless `columns` says otherwise.
    const float usualColumns = ScrollsVertically(element.parent ? &element.parent->line : nullptr) ? 1.0f : 0.0f;
    engine::PropertyBag table;
    table.Set("columns", line.Number("columns", usualColumns)).Set("padding", line.Pair("padding"));
    element.Add("Table", table.Set("pivot", ToString(element.pivot)).Set("upward", line.Flag("upward")));
}

}  // namespace kelvos::packer
