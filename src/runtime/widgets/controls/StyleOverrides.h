#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class CloneMap;
class LoadContext;
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class Widget;

// A layout's table of named colours. Whoever changes it raises Version.
//
// In a bundle: "StyleOverrideDefinitions" with `palette`.
class StyleOverrideDefinitions final : public engine::Component {
public:
    // Replaces the table by "name:#rrggbb name:#rrggbb ...". Malformed entries are skipped.
    void SetPalette(std::string_view palette);
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;

    int32_t Version = 0;
    std::vector<std::string> Names;
    std::vector<Color> Styles;
};

// Keeps its object's widget in one colour of such a table.
//
// In a bundle: "StyleOverrideApplier" with `style` and `definitions`, a node.
class StyleOverrideApplier final : public engine::Component {
public:
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnFrame(float dt) override;

    Weak<StyleOverrideDefinitions> Definitions;
    std::string Style;

private:
    void LookUp();

    std::optional<Color> currentColor;
    std::optional<int32_t> version;
    Weak<Widget> widget;
};

// Reads "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" and the basic colour names.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace kelvos::widgets
