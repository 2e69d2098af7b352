#pragma once

#include "runtime/engine/render/Shader.h"

namespace kelvos::engine {

struct NamedShaderPreset {
    std::string ownName;
    ShaderPreset preset;
};

// By its whole name, or by what follows the last slash of a name under "Custom/". Null when there is none.
const NamedShaderPreset* FindShaderPreset(std::string_view name);

}  // namespace kelvos::engine
