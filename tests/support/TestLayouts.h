#pragma once

namespace kelvos::packer {
class Diagnostics;
}  // namespace kelvos::packer

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Packs the text of one layout with a bare look: the sprites "White" and "Framed", and a font whose
// characters are all half an em wide. Mistakes go to `diagnostics`, as lines of "test.yaml".
engine::SceneObject* PackTestLayout(const std::string& yaml, packer::Diagnostics& diagnostics);

// The same under the scene's "UX Anchor"; a mistake throws.
engine::SceneObject* ShowTestLayout(const std::string& yaml);

// The pixel at an object's origin.
Vec2 ScreenPointOf(const engine::SceneObject* object);

}  // namespace kelvos
