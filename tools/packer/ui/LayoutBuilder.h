#pragma once

#include "packer/Diagnostics.h"
#include "packer/Package.h"
#include "packer/ui/Motion.h"
#include "packer/ui/Placing.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos::packer {

class AtlasBuilder;
struct Line;
class Look;

// Turns the lines of one layout into the bag of an "object" asset.
// A line with a mistake is reported and left out, with its children.
class LayoutBuilder {
public:
    LayoutBuilder(const Look& look, AtlasBuilder& atlas, Diagnostics& diagnostics);

    PackedAsset Build(const Line& root);

    // What a `standalone` layout uses, and must carry itself, under names that begin with OwnPrefix.
    const std::string& OwnPrefix() const { return ownPrefix; }
    const std::set<std::string>& UsedSprites() const { return usedSprites; }
    const std::set<std::string>& UsedFonts() const { return usedFonts; }

    // The asset that holds the font which labels call by that name.
    static std::string FontAssetName(const std::string& font);

private:
    // A line on its way to becoming a node.
    struct Element {
        const Line& line;
        const Element* parent;
        widgets::Pivot pivot = widgets::Pivot::Center;
        // Its origin in its parent, and its own box about that origin.
        std::array<Elastic, 2> origin;
        LayoutBox box;
        // Its origin on a screen of the design size.
        Vec2 screenOrigin;
        int depth = 0;
        int panelDepth = 0;
        bool anchored = false;
        engine::PropertyBag node;

        Vec2 Position() const;
        Rect ScreenRect() const;
        void Add(const std::string& type, engine::PropertyBag component = {});
    };

    using KindBuilder = void (LayoutBuilder::*)(Element&);

    // The name of the list item template that the element would lie in, or nothing.
    static std::string ItemTemplateOf(const Line& line, const Element* parent);

    engine::PropertyBag BuildNode(const Line& line, const Element* parent, const LayoutBox& place);
    void Locate(Element& element, const LayoutBox& place) const;
    void AddChildren(Element& element);
    void AddCommonComponents(Element& element);
    static LayoutBox InnerBoxOf(const Element& element);

    engine::PropertyBag FrameBag(Element& element, int depth);
    engine::PropertyBag WidgetBag(Element& element);
    engine::PropertyBag PanelBag(Element& element);
    static void AddCollider(Element& element);
    std::string Refer(const std::string& name, const Line& line);

    void BuildGroup(Element& element);
    void BuildBox(Element& element);
    void BuildPanel(Element& element);
    void BuildSprite(Element& element);
    void BuildLabel(Element& element);
    void BuildPicture(Element& element);
    void BuildMesh(Element& element);
    void BuildTap(Element& element);
    void BuildToggle(Element& element);
    void BuildSlider(Element& element);
    void BuildInput(Element& element);
    void BuildScroll(Element& element);
    void BuildGrid(Element& element);
    void BuildTable(Element& element);

    const Look& look;
    AtlasBuilder& atlas;
    Diagnostics& diagnostics;
    PackedAsset asset;
    std::string ownPrefix;
    std::set<std::string> usedSprites;
    std::set<std::string> usedFonts;
    MotionTargets motionTargets;
    std::map<std::string, Where> names;
    // By name, the list item template that holds the element, if any: items of different lists are found by
    // item, so their parts may share names.
    std::map<std::string, std::string> nameItems;
    // Of the widgets and panels built so far.
    std::map<std::string, Rect> screenRects;
    std::vector<std::pair<std::string, Where>> references;
};

}  // namespace kelvos::packer
