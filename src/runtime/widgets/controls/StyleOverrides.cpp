/*
 * Looks up a named colour in a shared table and writes it to a widget. The table counts its
 * changes in Version, and an applier repeats its lookup only when that number differs from the one
 * it last saw. In between, it writes the colour it found every frame.
 */
#include "runtime/widgets/controls/StyleOverrides.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"

namespace kelvos::widgets {

void StyleOverrideDefinitions::SetPalette(std::string_view palette) {
    Names.clear();
    Styles.clear();
    // Names and Styles are filled in step, so one index serves both. From "title:#f80 plain" only
    // "title" is kept, because "plain" has no colour part.
    for (const std::string& entry : Text::SplitNonEmpty(palette, " ")) {
        const std::vector<std::string> parts = Text::Split(entry, ':');
        if (const auto color = parts.size() > 1 ? ParseHtmlColor(parts[1]) : std::nullopt) {
            Names.push_back(parts[0]);
            Styles.push_back(*color);
        }
    }
    ++Version;
}

void StyleOverrideDefinitions::OnLoad(const engine::PropertyBag& properties, engine::LoadContext&) {
    SetPalette(properties.GetText("palette"));
}

void StyleOverrideApplier::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    Style = properties.GetText("style");
    const engine::SceneObject* holder = context.GetNode(properties, "definitions");
    Definitions = holder ? holder->GetComponent<StyleOverrideDefinitions>() : nullptr;
}

void StyleOverrideApplier::OnCloned(const engine::CloneMap& map) {
    // Lets a clone follow the copied table and widget where those were cloned along with it.
    map.Remap(Definitions);
    map.Remap(widget);
}

void StyleOverrideApplier::OnFrame(float) {
    if (!Definitions || Style.empty()) {
        return;
    }
    // The stored version is empty at first and so differs from any number, which makes the first
    // frame look up even at Version 0.
    if (version != Definitions->Version) {
        LookUp();
    }
    if (currentColor && widget) {
        // Written every frame, so a colour set by other code does not last.
        widget->SetColor(*currentColor);
    }
}

void StyleOverrideApplier::LookUp() {
    // Noted before the search, so a missing style is warned about once per version and not every
    // frame.
    version = Definitions->Version;
    const int32_t index = IndexOf(Definitions->Names, Style);
    // Both lists are public and may differ in length, so the index is checked against Styles as
    // well.
    if (index < 0 || index >= CountOf(Definitions->Styles)) {
        currentColor.reset();
        RuntimeLog::Warn(Format("StyleOverrideDefinitions: Style '{0}' not found!", Style));
        return;
    }
    currentColor = Definitions->Styles[static_cast<size_t>(index)];
    widget = GetComponent<Widget>();
    if (!widget) {
        RuntimeLog::Warn(Format("No UI Widget found on {0}", Name()));
    }
}

std::optional<Color> ParseHtmlColor(std::string_view text) {
    static const std::map<std::string, std::string, std::less<>> NAMED = {
        {"aqua", "00ffff"},   {"black", "000000"},  {"blue", "0000ff"},  {"cyan", "00ffff"},   {"fuchsia", "ff00ff"},
        {"gray", "808080"},   {"green", "008000"},  {"grey", "808080"},  {"lime", "00ff00"},   {"magenta", "ff00ff"},
        {"maroon", "800000"}, {"navy", "000080"},   {"olive", "808000"}, {"orange", "ffa500"}, {"purple", "800080"},
        {"red", "ff0000"},    {"silver", "c0c0c0"}, {"teal", "008080"},  {"white", "ffffff"},  {"yellow", "ffff00"},
    };
    // Without a "#" the text is taken as a colour name, in upper or lower case.
    if (!text.starts_with('#')) {
        return Color::FromHex(GetOr(NAMED, Text::ToLower(text)));
    }
    const std::string_view digits = text.substr(1);
    // Short forms have each digit doubled: "#f80" becomes "ff8800" and "#f80c" becomes "ff8800cc".
    // Other lengths are passed on with their "#".
    if (digits.size() != 3 && digits.size() != 4) {
        return Color::FromHex(text);
    }
    std::string doubled;
    for (const char digit : digits) {
        doubled.append(2, digit);
    }
    return Color::FromHex(doubled);
}

}  // namespace kelvos::widgets
