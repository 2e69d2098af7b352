/*
 * Groups the sorted widgets of a DrawOrder into batches and gives each batch one mesh and one draw
 * call. Group culls, has the quads built and records in a Member what the vertices depend on;
 * BatchFor picks the batch; FillMesh writes the vertices in screen pixels. Submit compares a
 * batch's members with those of the slot at the same index and fills the mesh again only if they
 * differ. Slots live from call to call, while batches hold bare pointers to the widgets' quads and
 * last for one Submit.
 */
#include "runtime/widgets/camera/Batcher.h"

#include "runtime/engine/Backend.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/Opacity.h"
#include "runtime/widgets/Quads.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/text/GlyphCache.h"

namespace kelvos::widgets {

engine::Material* Batcher::NewMaterial() {
    return New<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"));
}

void Batcher::Submit(const DrawOrder& order, float pixelsPerUnit, std::vector<engine::DrawCall>& calls) {
    const uint32_t generation = GlyphCache::Shared().Generation();
    std::vector<Batch> batches = Group(order, pixelsPerUnit);
    if (generation != GlyphCache::Shared().Generation()) {
        // The glyph cache started afresh on the way, and the labels before that point are stale.
        batches = Group(order, pixelsPerUnit);
    }

    const Mat4 pixelsToWorld = order.lens.PixelsToWorld();
    // Slots go by position, so a new batch at the front makes those behind it meet other members
    // and be filled again. With fewer batches than last time, the slots at the end are dropped.
    slots.resize(batches.size());
    for (size_t i = 0; i < batches.size(); ++i) {
        Batch& batch = batches[i];
        Slot& slot = slots[i];
        if (!slot.mesh) {
            slot = {{}, New<engine::Mesh>(), NewMaterial()};
        }
        if (slot.members != batch.members) {
            FillMesh(batch, *slot.mesh);
            slot.members = std::move(batch.members);
            ++rebuildCount;
        }
        // Texture and clip are no part of Member, so they are passed on each time, even for a mesh
        // that is kept.
        slot.material->SetMainTexture(batch.texture);
        calls.push_back({.mesh = slot.mesh,
                         .material = batch.material ? batch.material : slot.material.Get(),
                         .localToWorld = pixelsToWorld,
                         .overlayOrder = 0,
                         .clip = batch.clip,
                         .clipSoftness = batch.clipSoftness});
    }
}

std::vector<Batcher::Batch> Batcher::Group(const DrawOrder& order, float pixelsPerUnit) {
    const Rect screen = Rect::FromMinMax({}, engine::Screen::Size());
    std::vector<Batch> batches;
    for (const DrawOrder::Item& item : order.items) {
        Widget* widget = item.widget;
        if (!widget || !widget->GetTexture()) {
            continue;
        }
        Color color = widget->GetColor() * widget->Tint;
        color.a *= item.alpha;
        const Mat4 toPixels = order.lens.ToPixels(item.object->LocalToWorld());
        const Rect area = TransformRect(widget->LocalRect(), toPixels);
        // Tested before GetQuads, so that no quads are built for a hidden widget.
        if (color.a < MIN_VISIBLE_ALPHA || !area.Overlaps(item.clip.value_or(screen))) {
            continue;
        }
        const Quads& quads = widget->GetQuads(pixelsPerUnit);
        if (quads.vertices.empty()) {
            continue;
        }

        Vec2 origin(toPixels.Column(3));
        if (widget->SnapsToPixels()) {
            // Only the pivot's point is rounded, such as 10.4 to 10; the axes keep their exact
            // scale.
            origin = {std::round(origin.x), std::round(origin.y)};
        }
        Batch& batch = BatchFor(batches, item, area);
        // GetQuads has to run first, since it may raise the revision read here.
        batch.members.push_back({widget->InstanceId(), widget->QuadsRevision(), origin, Vec2(toPixels.Column(0)),
                                 Vec2(toPixels.Column(1)), color});
        batch.quads.push_back(&quads);
        batch.areas.push_back(area);
    }
    return batches;
}

Batcher::Batch& Batcher::BatchFor(std::vector<Batch>& batches, const DrawOrder::Item& item, const Rect& area) {
    engine::Texture* texture = item.widget->GetTexture();
    engine::Material* material = item.widget->CustomMaterial();
    // The match is tested before the overlap, as widgets in one mesh keep their order and may
    // overlap. With A and C on one texture and B between them on another, C joins A's batch unless
    // it overlaps B. Then the search stops, because an earlier batch would put C under B.
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        if (batch->texture == texture && batch->material == material && batch->clip == item.clip &&
            batch->clipSoftness == item.clipSoftness) {
            return *batch;
        }
        if (std::ranges::any_of(batch->areas, [&](const Rect& drawn) { return drawn.Overlaps(area); })) {
            break;
        }
    }
    batches.push_back({.texture = texture, .material = material, .clip = item.clip, .clipSoftness = item.clipSoftness});
    return batches.back();
}

void Batcher::FillMesh(const Batch& batch, engine::Mesh& mesh) {
    std::vector<Vec3> positions;
    std::vector<Vec2> uv;
    std::vector<Color32> colors;
    std::vector<int32_t> triangles;
    for (size_t i = 0; i < batch.members.size(); ++i) {
        const Member& member = batch.members[i];
        const int32_t first = CountOf(positions);
        const Color fade = Color::White().WithAlpha(member.color.a);
        for (const Quads::Vertex& vertex : batch.quads[i]->vertices) {
            positions.emplace_back(member.origin + member.xAxis * vertex.position.x + member.yAxis * vertex.position.y);
            uv.push_back(vertex.uv);
            colors.emplace_back(vertex.color * (vertex.tinted ? member.color : fade));
        }
        // A widget that is flipped still has to face the camera.
        const bool mirrored = member.xAxis.x * member.yAxis.y < member.xAxis.y * member.yAxis.x;
        // Corners 0, 1, 2, 3 normally give triangles 0-1-2 and 0-2-3. With xAxis (-1, 0) and yAxis
        // (0, 1) the test is -1 < 0, so the widget is mirrored and gets 0-3-2 and 0-2-1.
        const int32_t second = mirrored ? 3 : 1;
        const int32_t fourth = mirrored ? 1 : 3;
        for (int32_t corner = first; corner < CountOf(positions); corner += 4) {
            triangles.insert(triangles.end(),
                             {corner, corner + second, corner + 2, corner, corner + 2, corner + fourth});
        }
    }
    mesh.SetVertices(std::move(positions));
    mesh.SetUv(std::move(uv));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(triangles));
}

}  // namespace kelvos::widgets
