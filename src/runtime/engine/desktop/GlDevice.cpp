/*
 * Draws recorded camera passes with OpenGL ES into surfaces of its own and copies the screen's
 * surface to the window in Present. A frame goes from DrawFrame to DrawPasses, which first brings
 * the render textures that its calls show up to date, and then draws call by call. Prepare picks
 * the shader program and sets its uniforms, state and textures before DrawMesh issues the draw.
 * GPU copies of meshes and textures are made on first use and kept on the objects themselves. All
 * of it needs the OpenGL context to be current, the constructor included.
 */
#include "runtime/engine/desktop/GlDevice.h"

#include <GLES3/gl3.h>
#include <ranges>

#include "runtime/engine/desktop/GlMaterial.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::engine {

namespace {

constexpr GLint WANTED_SAMPLES = 4;
// Icons are worth smoothing on any machine.
constexpr int32_t LARGEST_ICON_SIDE = 512;

bool IsSoftwareRenderer() {
    // The name is null when no context is current; that counts as not being a software renderer.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = Text::ToLower(name ? name : "");
    return Text::Contains(renderer, "llvmpipe") || Text::Contains(renderer, "soft") ||
           Text::Contains(renderer, "swiftshader");
}

// For normals under uneven scale: the inverse transpose, up to a positive factor.
Mat4 NormalMatrixOf(const Mat4& localToWorld) {
    const float sign = Sign(localToWorld.Determinant());
    Mat4 result;
    for (int axis = 0; axis < 3; axis++) {
        // The cross products of the columns give the inverse transpose times the determinant, and
        // the sign keeps that factor positive under mirroring. A scale of (2, 1, 1) gives the
        // diagonal (1, 2, 2), which is twice the wanted (0.5, 1, 1): directions are right, lengths
        // are not kept.
        const Vec3 column = Cross(localToWorld.Column((axis + 1) % 3), localToWorld.Column((axis + 2) % 3)) * sign;
        // Each column takes four places in the matrix, of which the first three are filled.
        std::ranges::copy(std::array{column.x, column.y, column.z}, result.m.begin() + axis * 4);
    }
    return result;
}

void ClearTo(Color color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

GlDevice::GlDevice(std::function<void()> swap) : swapBuffers(std::move(swap)) {
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A limit of 8 gives 4 samples, 2 gives 2, and 1 gives 0, which means no multisampling.
    maxSamples = maxSamples > 1 ? std::min(maxSamples, WANTED_SAMPLES) : 0;
    // Only a window on a software renderer goes without; there, just the textures small enough to
    // be icons are still smoothed.
    multisampleEverything = !swapBuffers || !IsSoftwareRenderer();

    // Lets a surface at exactly the same depth draw over an earlier one.
    glDepthFunc(GL_LEQUAL);
    // Sets only the amount, towards the viewer; it has an effect while polygon offset is enabled.
    glPolygonOffset(-1.0f, -4.0f);
    // These constants stand in for meshes without normals or colours: a normal pointing up, and
    // white.
    glVertexAttrib3f(GlProgram::NORMAL, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(GlProgram::COLOR, 1.0f, 1.0f, 1.0f, 1.0f);

    // A single white pixel, bound wherever a draw has no texture to show.
    white = std::make_unique<GlSurface>(life, 1, 1, 0);
    white->BeginDrawing();
    ClearTo(Color::White());
}

FrameStats GlDevice::DrawFrame(const std::vector<CameraPass>& passes, int32_t width, int32_t height) {
    if (!screen || screen->Width() != width || screen->Height() != height) {
        screen = std::make_unique<GlSurface>(life, width, height, multisampleEverything ? maxSamples : 0);
    }
    // Reset before drawing, so the counts include render textures that are redrawn for this frame.
    stats = {};
    DrawPasses(passes, *screen, true);
    return stats;
}

Image GlDevice::ReadScreen() {
    Image image = screen ? screen->Read() : Image();
    // The surface may hold any alpha, but a picture of the screen has to be opaque.
    for (Color32& pixel : image.pixels) {
        pixel.a = 255;
    }
    return image;
}

Image GlDevice::ReadTexture(RenderTexture& texture) {
    return BringUpToDate(texture).Read();
}

void GlDevice::Present() {
    if (swapBuffers && screen) {
        screen->CopyToWindow();
        swapBuffers();
    }
}

GlSurface& GlDevice::BringUpToDate(RenderTexture& texture) {
    if (!texture.Gpu) {
        // On a software renderer with a window, 512 by 512 is smoothed but 1024 by 256 is not, as
        // the longer side decides.
        const bool multisampled =
            multisampleEverything || std::max(texture.Width(), texture.Height()) <= LARGEST_ICON_SIDE;
        texture.Gpu =
            std::make_unique<GlSurface>(life, texture.Width(), texture.Height(), multisampled ? maxSamples : 0);
    }
    auto& surface = static_cast<GlSurface&>(*texture.Gpu);
    const std::vector<CameraPass> passes = texture.TakeDeferredPasses();
    if (!passes.empty()) {
        // A first pass that clears only depth would leave the previous picture showing, so the
        // surface is wiped for it.
        DrawPasses(passes, surface, passes.front().clear == ClearMode::DepthOnly);
    }
    return surface;
}

void GlDevice::DrawPasses(const std::vector<CameraPass>& passes, const GlSurface& surface, bool clearFirst) {
    // A pass may have been recorded long ago, and its meshes and materials changed since.
    const auto isStillValid = [](const DrawCall& call) {
        return call.mesh && call.mesh->IsDrawable() && call.material && call.material->GetShader();
    };
    // Must be finished before BeginDrawing: bringing a texture up to date draws into another
    // surface, and in the middle of a pass that would redirect the calls that follow.
    for (const CameraPass& pass : passes) {
        for (const DrawCall& call : pass.calls | std::views::filter(isStillValid)) {
            for (Texture* texture : GlMaterial::TexturesOf(*call.material)) {
                if (auto* shown = Cast<RenderTexture>(texture)) {
                    BringUpToDate(*shown);
                }
            }
        }
    }

    surface.BeginDrawing();
    if (clearFirst) {
        ClearTo(Color::Clear());
    }
    for (const CameraPass& pass : passes) {
        if (pass.clear == ClearMode::SolidColor) {
            ClearTo(pass.background);
        }
        // glClear leaves depth alone while depth writes are off, and an earlier draw may have
        // turned them off.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        for (const DrawCall& call : pass.calls | std::views::filter(isStillValid)) {
            Draw(call, pass, surface);
        }
    }
    surface.EndDrawing();
}

void GlDevice::Draw(const DrawCall& call, const CameraPass& pass, const GlSurface& surface) {
    // The outline goes first, so that the model is then drawn over its middle and only the rim
    // remains.
    if (call.material->GetShader()->Preset().effect == SurfaceEffect::Outline) {
        DrawOutline(call, pass, surface);
    }
    Prepare(call, pass, false);
    DrawMesh(*call.mesh);
}

// The model's silhouette, nudged in a ring of directions. A hull blown up along the normals would
// crack at every hard edge.
void GlDevice::DrawOutline(const DrawCall& call, const CameraPass& pass, const GlSurface& surface) {
    constexpr int DIRECTIONS = 8;
    constexpr float SCREEN_HEIGHTS_PER_UNIT = 2.5f;
    constexpr float MAX_SCREEN_HEIGHTS = 0.01f;
    // In screen heights: 0.002 gives 0.005, while 0.01 would give 0.025 and is held at 0.01.
    const float width = std::min(call.material->GetFloat("_Outline") * SCREEN_HEIGHTS_PER_UNIT, MAX_SCREEN_HEIGHTS);
    if (width <= 0.0f) {
        return;
    }
    const GlProgram& program = Prepare(call, pass, true);
    // Set after Prepare, which has its own say on the draw state. Without depth writes the
    // silhouette cannot hide the model drawn next.
    glDepthMask(GL_FALSE);
    // The screen spans two units from edge to edge, hence the 2, and x shrinks by the aspect ratio
    // to keep the rim even. At 1920 by 1080 a width of 0.005 gives (0.005625, 0.01), which is 5.4
    // pixels either way.
    const Vec2 reach =
        Vec2(static_cast<float>(surface.Height()) / static_cast<float>(surface.Width()), 1.0f) * (2.0f * width);
    for (int i = 0; i < DIRECTIONS; i++) {
        const float angle = 2.0f * PI * static_cast<float>(i) / DIRECTIONS;
        program.Set(GlProgram::SCREEN_NUDGE, Vec4(reach.x * std::cos(angle), reach.y * std::sin(angle), 0.0f, 0.0f));
        DrawMesh(*call.mesh);
    }
}

const GlProgram& GlDevice::Prepare(const DrawCall& call, const CameraPass& pass, bool silhouette) {
    const ShaderPreset& preset = call.material->GetShader()->Preset();
    const std::array<Texture*, 2> textures = GlMaterial::TexturesOf(*call.material);
    const GlProgram::Features features{preset.effect,          preset.blend,          preset.shaded,
                                       textures[0] != nullptr, call.clip.has_value(), silhouette};
    // A program is made only for a combination of features not met before; later draws with the
    // same features reuse it.
    const GlProgram& program = programs.try_emplace(features, features).first->second;
    program.Use();

    // Composed here, where both are still large: scenes stand as far as 10,000 units out.
    program.Set(GlProgram::MODEL_VIEW, pass.worldToView * call.localToWorld);
    program.Set(GlProgram::PROJECTION, pass.projection);
    if (preset.shaded) {
        program.Set(GlProgram::NORMAL_TO_WORLD, NormalMatrixOf(call.localToWorld));
    }
    if (call.clip) {
        constexpr float HARD_EDGE = 0.001f;
        // Keeps the division below away from zero: a softness of 0 gives a sharpness of 1000, and
        // 20 gives 0.05.
        const Vec2 softness(std::max(call.clipSoftness.x, HARD_EDGE), std::max(call.clipSoftness.y, HARD_EDGE));
        program.Set(GlProgram::CLIP_RECT, Vec4(call.clip->x, call.clip->y, call.clip->XMax(), call.clip->YMax()));
        program.Set(GlProgram::CLIP_SHARPNESS, Vec4(1.0f / softness.x, 1.0f / softness.y, 0.0f, 0.0f));
    }
    GlMaterial::SetUniforms(program, *call.material);
    // A negative determinant means mirroring, as with a scale of (-1, 1, 1), which reverses the
    // winding of the triangles.
    GlMaterial::SetDrawState(preset, call.overlayOrder.has_value(), call.localToWorld.Determinant() < 0.0f);
    BindTexture(textures[1], 1);
    // Bound last, so that unit 0 stays the active one afterwards.
    BindTexture(textures[0], 0);
    return program;
}

// Pictures get their GPU copy here, while a render texture is bound as it stands, since DrawPasses
// has already drawn it. Null, or a render texture without a surface, gets the white pixel.
void GlDevice::BindTexture(Texture* texture, uint32_t unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (auto* picture = Cast<Texture2D>(texture)) {
        if (!picture->Gpu) {
            picture->Gpu = std::make_unique<GlTexture>(life);
        }
        static_cast<GlTexture&>(*picture->Gpu).Bind(*picture);
    } else {
        (texture && texture->Gpu ? static_cast<GlSurface&>(*texture->Gpu) : *white).BindAsTexture();
    }
}

void GlDevice::DrawMesh(Mesh& mesh) {
    if (!mesh.Gpu) {
        mesh.Gpu = std::make_unique<GlMesh>(life);
    }
    static_cast<GlMesh&>(*mesh.Gpu).Draw(mesh);
    // Counts each draw of a mesh: with an outline, 100 triangles make 9 draw calls and 900
    // triangles.
    stats.drawCalls++;
    stats.triangles += mesh.TriangleCount();
}

}  // namespace kelvos::engine
