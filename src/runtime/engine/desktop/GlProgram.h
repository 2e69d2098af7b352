#pragma once

#include "runtime/engine/render/Shader.h"

namespace kelvos::engine {

// One variant of the engine's shader program. Variants are compiled apart because a software
// rasteriser pays for every branch, taken or not.
class GlProgram {
public:
    struct Features {
        SurfaceEffect effect = SurfaceEffect::None;
        BlendMode blend = BlendMode::Opaque;
        bool shaded = false;
        bool textured = false;
        bool clipped = false;
        bool silhouette = false;

        auto operator<=>(const Features&) const = default;
    };

    enum Attribute : uint32_t { POSITION, NORMAL, UV, COLOR };

    enum Uniform {
        MODEL_VIEW,
        PROJECTION,
        NORMAL_TO_WORLD,
        SCREEN_NUDGE,
        UV_TRANSFORM,
        UV_TURN,
        TINT,
        DARK_LIGHT,
        BRIGHT_LIGHT,
        SATURATION,
        TIME,
        PREMULTIPLIED_TEXTURE,
        EFFECT_A,
        EFFECT_B,
        CLIP_RECT,
        CLIP_SHARPNESS,
        SECOND_TEXTURE,
        UNIFORM_COUNT,
    };

    // Throws with the compiler's message.
    explicit GlProgram(const Features& features);
    GlProgram(const GlProgram&) = delete;
    ~GlProgram();

    void Use() const;
    // For the program in use; a uniform that this variant lacks is skipped.
    void Set(Uniform uniform, float value) const;
    void Set(Uniform uniform, Vec4 value) const;
    void Set(Uniform uniform, Color value) const;
    void Set(Uniform uniform, const Mat4& value) const;

private:
    uint32_t program = 0;
    std::array<int32_t, UNIFORM_COUNT> locations{};
};

}  // namespace kelvos::engine
