#pragma once

#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::packer {

class YamlValue;

// Tells whether a track may name this object.
using ObjectCheck = std::function<bool(const std::string& path)>;

// The bags of a "ClipPlayer" and of an "Animator", from their short forms (docs/content.md, "Animation").
engine::PropertyBag ClipPlayerBag(const YamlValue& clips, const ObjectCheck& hasObject);
engine::PropertyBag AnimatorBag(const YamlValue& animator, const ObjectCheck& hasObject);

}  // namespace kelvos::packer
