/*
 * Builds one shader program for a given set of features and passes values to its uniforms. Both
 * stages get the same preamble of defines, which selects the code that is compiled in, and are
 * then linked, after which the uniform locations are looked up once and kept. The Set overloads
 * write to the program in use, so Use has to come first; the values stay with that program until
 * they are overwritten. The vertex stage computes light and texture coordinates, and the fragment
 * stage applies the effect, saturation and clipping and writes a colour that suits the blend
 * functions set in GlMaterial.cpp.
 */
#include "runtime/engine/desktop/GlProgram.h"

#include <GLES3/gl3.h>

namespace kelvos::engine {

namespace {

// In the order of GlProgram::Uniform.
constexpr const char* UNIFORM_NAMES[] = {
    "modelView", "projection", "normalToWorld", "screenNudge",   "uvTransform",   "uvTurn",
    "tint",      "darkLight",  "brightLight",   "saturation",    "time",          "premultipliedTexture",
    "effectA",   "effectB",    "clipRect",      "clipSharpness", "secondTexture",
};
// This catches a missing name but not a wrong order, which would send values to the wrong uniform.
static_assert(std::size(UNIFORM_NAMES) == GlProgram::UNIFORM_COUNT);

// The attribute locations must match GlProgram::Attribute. The nudge is multiplied by w so that it
// survives the perspective divide as the same shift on screen at any distance. Effects read the
// untouched meshUv, while textureUv is turned about the middle, then scaled and shifted. A level
// surface has a dot product of 0.79 with the sun, so (0.79 + 0.3) / 1.09 gives it full sunlight;
// at -0.3 and below only the sky tone is left. The tiny 1e-9 keeps normalize from dividing by zero
// when a normal is zero.
constexpr const char* VERTEX_SOURCE = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;

uniform mat4 modelView;
uniform mat4 projection;
uniform mat4 normalToWorld;
uniform vec4 screenNudge;
uniform vec4 uvTransform;
uniform vec4 uvTurn;
uniform vec4 darkLight;
uniform vec4 brightLight;

out vec2 meshUv;
out vec2 textureUv;
out vec4 vertexColor;
out vec3 light;
out vec3 localPosition;
out float facing;

// The sun stands behind the player's left shoulder; what it misses is lit by a cool sky.
const vec3 TOWARD_SUN = vec3(-0.58, 0.79, -0.16);
const vec3 SUN_TONE = vec3(1.03, 1.01, 0.97);
const vec3 SKY_TONE = vec3(0.50, 0.54, 0.66);

void main() {
    vec4 seen = modelView * vec4(position, 1.0);
    gl_Position = projection * seen;
    gl_Position.xy += screenNudge.xy * gl_Position.w;

    meshUv = uv;
    textureUv = (mat2(uvTurn.xy, uvTurn.zw) * (uv - 0.5) + 0.5) * uvTransform.xy + uvTransform.zw;
    vertexColor = color;
    localPosition = position;
    facing = abs(normalize(mat3(modelView) * normal + 1e-9).z);

#ifdef SHADED
    // Wrapped round the terminator, so that the light is soft and a level surface gets all of it.
    float sunlit = clamp((dot(normalize(mat3(normalToWorld) * normal), TOWARD_SUN) + 0.3) / 1.09, 0.0, 1.0);
    light = mix(SKY_TONE * darkLight.rgb, SUN_TONE * brightLight.rgb, sunlit);
#else
    light = brightLight.rgb;
#endif
}
)";

// SILHOUETTE is tested first in Surface() and so overrides any effect. Texel() undoes
// premultiplication with an alpha of at least 0.004, so that empty texels do not divide by zero.
// With a travel of 0.4 and a thickness of 0.2, Wipe() shows the second texture up to place 0.4, an
// even mix at 0.5 and the main one from 0.6; the thickness must be above zero, as smoothstep is
// undefined for equal edges. Clipping scales the distance to the nearest edge of clipRect into a
// coverage from 0 to 1, so a higher sharpness means a narrower fade.
constexpr const char* FRAGMENT_SOURCE = R"(
uniform sampler2D mainTexture;
uniform sampler2D secondTexture;
uniform vec4 tint;
uniform vec4 darkLight;
uniform float saturation;
uniform float time;
uniform float premultipliedTexture;
uniform vec4 effectA;
uniform vec4 effectB;
uniform vec4 clipRect;
uniform vec4 clipSharpness;

in vec2 meshUv;
in vec2 textureUv;
in vec4 vertexColor;
in vec3 light;
in vec3 localPosition;
in float facing;

out vec4 result;

float Luminance(vec3 rgb) {
    return dot(rgb, vec3(0.3, 0.59, 0.11));
}

float Scanline() {
    return 0.86 + 0.14 * sin(gl_FragCoord.y * 1.6 - time * 6.0);
}

vec4 Texel() {
#if defined(TEXTURED)
    vec4 texel = texture(mainTexture, textureUv);
    return vec4(texel.rgb / mix(1.0, max(texel.a, 0.004), premultipliedTexture), texel.a);
#elif defined(EFFECT_SoftDot)
    return vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.1, 0.5, distance(meshUv, vec2(0.5))));
#else
    return vec4(1.0);
#endif
}

// effectA holds the travel and the thickness. `place` runs from 0, uncovered first, to 1.
vec4 Wipe(float place) {
    float stillOld = smoothstep(effectA.x, effectA.x + effectA.y, place);
    return mix(texture(secondTexture, meshUv), texture(mainTexture, meshUv), stillOld);
}

vec4 Surface() {
    vec4 base = Texel() * vertexColor * vec4(light, 1.0);
#if defined(SILHOUETTE)
    return effectA;
#elif defined(EFFECT_Outline)
    return vec4(base.rgb * tint.rgb + effectA.rgb * (0.09 + 0.05 * sin(time * 5.0)), 1.0);
#elif defined(EFFECT_Highlight)
    return vec4(base.rgb + tint.rgb * (0.25 + 0.2 * sin(localPosition.y * 0.9 - time * effectA.x)), 1.0);
#elif defined(EFFECT_Hologram)
    return base * tint * vec4(vec3(1.15), mix(0.95, 0.55, facing) * Scanline());
#elif defined(EFFECT_Scanlines)
    vec3 projected = mix(base.rgb, vec3(0.45, 0.85, 1.1) * (0.25 + Luminance(base.rgb)), 0.55);
    return vec4(projected, base.a * texture(secondTexture, meshUv).a * Scanline()) * tint;
#elif defined(EFFECT_Dissolve)
    vec3 waves = sin(normalize(localPosition + 1e-6) * 14.0 + localPosition.yzx * 2.0);
    float left = 0.5 + 0.16 * (waves.x + waves.y + waves.z) - effectA.x;
    float burning = (1.0 - smoothstep(0.0, 0.12, left)) * step(0.001, effectA.x);
    float rim = pow(1.0 - facing, 2.0);
    vec4 dome = base * tint;
    return vec4(dome.rgb + 0.35 * rim + burning, min(dome.a * (0.7 + 1.6 * rim + burning), 1.0) * step(0.0, left));
#elif defined(EFFECT_Meter)
    return base * tint * vec4(vec3(meshUv.x <= effectA.x ? 1.0 : 0.15), 1.0);
#elif defined(EFFECT_WornGround)
    // Painting moves a grey toward red, so red's lead over green tells how far it has gone.
    float wear = clamp(vertexColor.r - vertexColor.g, 0.0, 1.0);
    vec3 soil = vec3(vertexColor.g) + wear * effectA.rgb;
    return vec4(Texel().rgb * light * soil, 1.0) * tint;
#elif defined(EFFECT_Shimmer)
    return vec4(base.rgb, base.a * max(tint.r, max(tint.g, tint.b)));
#elif defined(EFFECT_LinearWipe)
    return Wipe(dot(abs(effectB.xy), abs(meshUv - effectB.zw)));
#elif defined(EFFECT_EllipticalWipe)
    vec2 stretch = vec2(effectB.z, 1.0);
    return Wipe(length((meshUv - effectB.xy) * stretch) / length(max(effectB.xy, 1.0 - effectB.xy) * stretch));
#else
    return base * tint;
#endif
}

void main() {
    vec4 surface = clamp(Surface(), 0.0, 1.0);
    surface.rgb = mix(vec3(Luminance(surface.rgb)), surface.rgb, saturation);
#ifdef CLIPPED
    vec2 inside = min(localPosition.xy - clipRect.xy, clipRect.zw - localPosition.xy) * clipSharpness.xy;
    float shown = clamp(min(inside.x, inside.y), 0.0, 1.0);
#else
    float shown = 1.0;
#endif

    // Everything leaves premultiplied, which keeps the alpha of render textures right.
#if defined(BLEND_Opaque)
    result = vec4(surface.rgb, 1.0);
#elif defined(BLEND_Premultiplied)
    result = surface * shown;
#elif defined(BLEND_Additive)
    result = vec4(surface.rgb, Luminance(surface.rgb)) * surface.a * shown;
#elif defined(BLEND_Multiply)
    result = vec4(mix(vec3(1.0), darkLight.rgb, surface.a * shown), 1.0);
#else
    result = vec4(surface.rgb, 1.0) * surface.a * shown;
#endif
}
)";

// The version directive has to open the shader text, so the preamble goes before a source that has
// none of its own.
std::string PreambleFor(const GlProgram::Features& features) {
    std::string preamble = "#version 300 es\nprecision highp float;\n";
    const auto define = [&preamble](bool wanted, const std::string& name) {
        preamble += wanted ? "#define " + name + "\n" : "";
    };
    // The enum names must match the names tested in the sources, as Dissolve does in
    // EFFECT_Dissolve. A name that no branch tests raises no error: an effect falls through to the
    // plain surface and a blend to the ordinary alpha output.
    define(true, "EFFECT_" + ToString(features.effect));
    define(true, "BLEND_" + ToString(features.blend));
    define(features.shaded, "SHADED");
    define(features.textured, "TEXTURED");
    define(features.clipped, "CLIPPED");
    define(features.silhouette, "SILHOUETTE");
    return preamble;
}

// Gives the compiler's messages.
std::string AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    // A failure is not checked here. A stage that did not compile makes the link fail, and the
    // constructor reports it with the text returned from here.
    glCompileShader(shader);
    // Longer logs are cut to fit, terminator included; the zeroed array yields an empty string
    // when there is no log.
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, CountOf(log), nullptr, log.data());
    glAttachShader(program, shader);
    // The shader is only marked for deletion and lives on until the program it is attached to is
    // deleted.
    glDeleteShader(shader);
    return log.data();
}

}  // namespace

GlProgram::GlProgram(const Features& features) : program(glCreateProgram()) {
    const std::string preamble = PreambleFor(features);
    std::string messages = AttachStage(program, GL_VERTEX_SHADER, preamble + VERTEX_SOURCE);
    messages += AttachStage(program, GL_FRAGMENT_SHADER, preamble + FRAGMENT_SOURCE);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        // The destructor does not run when a constructor throws, so the program has to be deleted
        // here.
        glDeleteProgram(program);
        throw std::runtime_error("Could not build a shader: " + messages);
    }

    for (size_t i = 0; i < locations.size(); i++) {
        // A uniform that the variant does not use gets -1, and OpenGL ignores values set there.
        // That is why callers may set clipRect without asking whether the variant clips.
        locations[i] = glGetUniformLocation(program, UNIFORM_NAMES[i]);
    }
    // The next call acts on the current program, so this one must be in use first. It stays in use
    // afterwards, replacing whichever program was current before.
    Use();
    // The main texture needs no such call, because samplers start out at unit 0.
    glUniform1i(locations[SECOND_TEXTURE], 1);
}

GlProgram::~GlProgram() {
    // The context must still be current here; unlike the classes in GlResources.cpp, this one
    // keeps no token to tell whether it is.
    glDeleteProgram(program);
}

void GlProgram::Use() const {
    glUseProgram(program);
}

void GlProgram::Set(Uniform uniform, float value) const {
    glUniform1f(locations[uniform], value);
}

void GlProgram::Set(Uniform uniform, Vec4 value) const {
    glUniform4f(locations[uniform], value.x, value.y, value.z, value.w);
}

void GlProgram::Set(Uniform uniform, Color value) const {
    glUniform4f(locations[uniform], value.r, value.g, value.b, value.a);
}

// OpenGL ES is told not to transpose, so the matrix must already be stored column by column.
void GlProgram::Set(Uniform uniform, const Mat4& value) const {
    glUniformMatrix4fv(locations[uniform], 1, GL_FALSE, value.m.data());
}

}  // namespace kelvos::engine
