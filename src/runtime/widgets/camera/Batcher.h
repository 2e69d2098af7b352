#pragma once

#include "runtime/engine/render/DrawCall.h"
#include "runtime/widgets/camera/DrawOrder.h"

namespace kelvos::engine {
class Material;
class Mesh;
class Texture;
}  // namespace kelvos::engine

namespace kelvos::widgets {

struct Quads;

// Turns the widgets of a frame into few draw calls, and keeps the meshes of those that did not change.
//
// A widget joins an earlier batch with its texture and clip if it overlaps nothing drawn in between.
class Batcher {
public:
    void Submit(const DrawOrder& order, float pixelsPerUnit, std::vector<engine::DrawCall>& calls);
    // The ordinary material of widgets, without a texture.
    static engine::Material* NewMaterial();
    // How many meshes have been built so far.
    int32_t RebuildCount() const { return rebuildCount; }

private:
    // All that a widget's share of a mesh depends on.
    struct Member {
        int32_t widgetId = 0;
        uint32_t revision = 0;
        Vec2 origin;
        Vec2 xAxis;
        Vec2 yAxis;
        Color color;

        bool operator==(const Member&) const = default;
    };

    struct Batch {
        engine::Texture* texture = nullptr;
        engine::Material* material = nullptr;
        std::optional<Rect> clip;
        Vec2 clipSoftness;
        std::vector<Member> members;
        std::vector<const Quads*> quads;
        std::vector<Rect> areas;
    };

    struct Slot {
        std::vector<Member> members;
        Ref<engine::Mesh> mesh;
        Ref<engine::Material> material;
    };

    static std::vector<Batch> Group(const DrawOrder& order, float pixelsPerUnit);
    static Batch& BatchFor(std::vector<Batch>& batches, const DrawOrder::Item& item, const Rect& area);
    static void FillMesh(const Batch& batch, engine::Mesh& mesh);

    std::vector<Slot> slots;
    int32_t rebuildCount = 0;
};

}  // namespace kelvos::widgets
