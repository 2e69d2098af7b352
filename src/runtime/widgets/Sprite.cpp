#include "runtime/widgets/Sprite.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/widgets/Atlas.h"
#include "runtime/widgets/Quads.h"

namespace kelvos::widgets {

namespace {

// The four cuts of a stretched picture along one axis, in the widget and in the texture.
struct Slices {
    std::array<float, 4> places;
    // Where each of the three parts begins and ends.
    std::array<Vec2, 3> uvs;
};

Slices SliceAxis(float start, float length, float uvStart, float uvLength, float drawnLength, float lowBorder,
                 float highBorder) {
    const float borders = lowBorder + highBorder;
    const float squeeze = borders > length ? length / borders : 1.0f;
    const float uvPerUnit = drawnLength > 0.0f ? uvLength / drawnLength : 0.0f;
    const float end = start + length;
    const float uvEnd = uvStart + uvLength;
    const Vec2 middle(uvStart + lowBorder * uvPerUnit, uvEnd - highBorder * uvPerUnit);
    // A middle that has next to no room shows only its centre. Squeezing all of it in would make the
    // graphics card read a reduction so coarse that other sprites show through.
    const float room = 2.0f * std::max(length - borders, 0.0f) * uvPerUnit;
    const float crop = borders > 0.0f ? std::max(middle.y - middle.x - room, 0.0f) / 2.0f : 0.0f;
    return {{start, start + lowBorder * squeeze, end - highBorder * squeeze, end},
            {Vec2(uvStart, middle.x), Vec2(middle.x + crop, middle.y - crop), Vec2(middle.y, uvEnd)}};
}

void AddSliced(Quads& target, const Rect& rect, const Atlas::Entry& entry) {
    const Rect& uv = entry.uv;
    const Slices xs = SliceAxis(rect.x, rect.width, uv.x, uv.width, entry.size.x, entry.border.x, entry.border.z);
    const Slices ys = SliceAxis(rect.y, rect.height, uv.y, uv.height, entry.size.y, entry.border.y, entry.border.w);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Rect part =
                Rect::FromMinMax({xs.places[column], ys.places[row]}, {xs.places[column + 1], ys.places[row + 1]});
            if (!part.IsEmpty()) {
                target.Add(part,
                           Rect::FromMinMax({xs.uvs[column].x, ys.uvs[row].x}, {xs.uvs[column].y, ys.uvs[row].y}));
            }
        }
    }
}

// A fan of up to eight triangles, each between the middle of a side and a corner.
void AddSector(Quads& target, const Rect& rect, const Rect& uv, float amount) {
    constexpr float WEDGE_DEGREES = 45.0f;
    const auto vertexAt = [&](Vec2 share) {
        return Quads::Vertex{rect.Min() + rect.Size() * share, uv.Min() + uv.Size() * share};
    };
    const auto rimAt = [&](float degrees) {
        const Vec2 direction(std::sin(degrees * DEG_TO_RAD), std::cos(degrees * DEG_TO_RAD));
        const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
        return vertexAt(Vec2(0.5f, 0.5f) + direction * reach);
    };
    const float end = 360.0f * amount;
    for (float start = 0.0f; start < end; start += WEDGE_DEGREES) {
        const Quads::Vertex last = rimAt(std::min(start + WEDGE_DEGREES, end));
        target.vertices.insert(target.vertices.end(), {vertexAt({0.5f, 0.5f}), rimAt(start), last, last});
    }
}

}  // namespace

void Sprite::SetAtlas(Atlas* value) {
    atlas = value;
    InvalidateQuads();
}

void Sprite::SetSpriteName(const std::string& value) {
    if (value != spriteName) {
        spriteName = value;
        InvalidateQuads();
    }
}

bool Sprite::IsValid() const {
    return atlas && atlas->HasSprite(spriteName);
}

Vec4 Sprite::Border() const {
    return IsValid() ? atlas->FindSprite(spriteName)->border : Vec4();
}

void Sprite::SetFillAmount(float value) {
    const float amount = std::isnan(value) ? 0.0f : Clamp01(value);
    if (amount != fillAmount) {
        fillAmount = amount;
        InvalidateQuads();
    }
}

void Sprite::SetFillMode(FillMode value) {
    fillMode = value;
    InvalidateQuads();
}

engine::Texture* Sprite::GetTexture() const {
    return atlas ? atlas->GetTexture() : nullptr;
}

void Sprite::BuildQuads(Quads& target, float) {
    if (!IsValid() || fillAmount <= 0.0f) {
        return;
    }
    Atlas::Entry entry = *atlas->FindSprite(spriteName);
    Rect rect = LocalRect();
    if (fillMode == FillMode::Radial && fillAmount < 1.0f) {
        AddSector(target, rect, entry.uv, fillAmount);
        return;
    }
    // A picture with borders gets shorter and keeps its ends; any other is cut off.
    const bool horizontal = fillMode == FillMode::Horizontal;
    (horizontal ? rect.width : rect.height) *= fillAmount;
    if (entry.border == Vec4()) {
        (horizontal ? entry.uv.width : entry.uv.height) *= fillAmount;
    }
    AddSliced(target, rect, entry);
}

void Sprite::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    Widget::OnLoad(properties, context);
    atlas = context.GetAsset<Atlas>(properties, "atlas", "atlas");
    spriteName = properties.GetText("sprite");
    fillMode = properties.GetEnum("fillMode", FillMode::Horizontal);
    SetFillAmount(properties.GetFloat("fill", 1.0f));
}

}  // namespace kelvos::widgets
