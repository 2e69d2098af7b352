#pragma once

#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::packer {

class Canvas;
class YamlValue;

// A map as the engine's property bag. Unquoted numbers and flags become numbers, the value of a key
// that ends in "color" or "Color" a colour, and that of one that ends in "OverLife" a gradient.
engine::PropertyBag ToBag(const YamlValue& map);

// A list of colours, spread evenly from 0 to 1.
Gradient ToGradient(const YamlValue& colors);

// The bag of a "texture" asset.
engine::PropertyBag TextureBag(const Canvas& canvas);

}  // namespace kelvos::packer
