#pragma once

namespace kelvos::engine {

class GlProgram;
class Material;
struct ShaderPreset;
class Texture;

// How a material's properties and the global ones become the settings of the shader program.
namespace GlMaterial {

// The textures of units 0 and 1; null stands for plain white.
std::array<Texture*, 2> TexturesOf(const Material& material);
// For the program in use.
void SetUniforms(const GlProgram& program, const Material& material);
// Blending, culling and depth. An overlay ignores depth and has no back side.
void SetDrawState(const ShaderPreset& preset, bool overlay, bool mirrored);

}  // namespace GlMaterial

}  // namespace kelvos::engine
