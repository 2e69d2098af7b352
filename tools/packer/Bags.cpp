/*
 * Turns parsed YAML and drawn canvases into the property bags of the engine. ToBag picks a form
 * for each value by its key and its shape, and calls itself for nested maps, directly or through
 * SetList. The order of its tests decides where more than one would match.
 */
#include "packer/Bags.h"

#include "packer/Arithmetic.h"
#include "packer/Canvas.h"
#include "packer/YamlValue.h"

namespace kelvos::packer {

namespace {

// Quoted text is never a number, so "12" in quotes stays text, while a bare 2*3 becomes 6.
std::optional<double> NumberIn(const YamlValue& value) {
    if (!value.IsScalar() || value.IsQuoted()) {
        return std::nullopt;
    }
    if (value.Text() == "true" || value.Text() == "false") {
        return value.Flag() ? 1 : 0;
    }
    return Calculate(value.Text());
}

void SetList(engine::PropertyBag& bag, const std::string& key, const YamlValue& list) {
    if (list.Items().empty()) {
        return;
    }
    // The first item decides for the whole list: if it is a number, all are read as numbers.
    if (NumberIn(list.Items().front())) {
        bag.Set(key, list.Numbers());
        return;
    }
    engine::PropertyBag::Texts texts;
    for (const YamlValue& item : list.Items()) {
        if (item.IsMap()) {
            bag.Add(key, ToBag(item));
        } else {
            texts.push_back(item.Text());
        }
    }
    if (!texts.empty()) {
        bag.Set(key, std::move(texts));
    }
}

}  // namespace

engine::PropertyBag ToBag(const YamlValue& map) {
    engine::PropertyBag bag;
    for (const auto& [key, value] : map.Members()) {
        if (!value) {
            continue;
        }
        // Comes before the test for lists, which would otherwise store the colours as plain texts
        // or numbers.
        if (key.ends_with("OverLife")) {
            bag.Set(key, ToGradient(value));
        } else if (value.IsMap()) {
            bag.Set(key, ToBag(value));
        } else if (value.IsList()) {
            // Comes before the number test, as a colour written in digits alone, such as 112233,
            // would pass for a number.
            SetList(bag, key, value);
        } else if (Text::ToLower(key).ends_with("color")) {
            bag.Set(key, value.AsColor());
        } else if (const std::optional<double> number = NumberIn(value)) {
            bag.Set(key, *number);
        } else {
            bag.Set(key, value.Text());
        }
    }
    return bag;
}

Gradient ToGradient(const YamlValue& colors) {
    const std::vector<YamlValue> stops = colors.OneOrMany();
    // Three colours land at 0, 0.5 and 1. The minimum of 1 keeps a single colour from dividing by
    // zero; it lands at 0.
    const auto lastStop = static_cast<float>(std::max(CountOf(stops) - 1, 1));
    Gradient gradient;
    for (const YamlValue& stop : stops) {
        gradient.keys.push_back({static_cast<float>(gradient.keys.size()) / lastStop, stop.AsColor()});
    }
    return gradient;
}

engine::PropertyBag TextureBag(const Canvas& canvas) {
    const std::vector<Color32> pixels = canvas.ToPixels(true);
    engine::PropertyBag bag;
    bag.Set("width", canvas.Width());
    bag.Set("height", canvas.Height());
    // The length is given because pixel bytes may be zero, which would end a C string early.
    bag.Set("pixels", std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Color32)));
    return bag;
}

}  // namespace kelvos::packer
