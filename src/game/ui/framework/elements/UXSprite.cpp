#include "game/ui/framework/elements/UXSprite.h"

#include "game/core/Service.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Atlas.h"
#include "runtime/widgets/Sprite.h"

namespace kelvos {

UXSprite::UXSprite(UXCamera* uxCamera, engine::SceneObject* root, widgets::Sprite* sprite)
    : UXElement(uxCamera, root), sprite(sprite), origSpriteName(SpriteName()) {}

std::string UXSprite::SpriteName() const {
    return sprite ? sprite->SpriteName() : std::string();
}

void UXSprite::SetSpriteName(const std::string& name) {
    if (sprite) {
        sprite->SetSpriteName(Atlas() && Atlas()->HasSprite(name) ? name : origSpriteName);
    }
}

widgets::Atlas* UXSprite::Atlas() const {
    return sprite ? sprite->GetAtlas() : nullptr;
}

bool UXSprite::SetAtlasAndSprite(widgets::Atlas* atlas, const std::string& name) {
    if (!sprite || !atlas || !atlas->HasSprite(name)) {
        return false;
    }
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(name);
    return true;
}

Vec4 UXSprite::Border() const {
    return sprite ? sprite->Border() * UnitScale() : Vec4::Zero();
}

float UXSprite::Alpha() const {
    return sprite ? sprite->Alpha() : 0.0f;
}

void UXSprite::SetAlpha(float alpha) {
    if (sprite) {
        sprite->SetAlpha(alpha);
    }
}

kelvos::Color UXSprite::Color() const {
    return sprite ? sprite->GetColor() : kelvos::Color::White();
}

void UXSprite::SetColor(const kelvos::Color& color) {
    if (sprite) {
        sprite->SetColor(color);
    }
}

float UXSprite::FillAmount() const {
    return sprite ? sprite->FillAmount() : 0.0f;
}

void UXSprite::SetFillAmount(float amount) {
    if (sprite) {
        sprite->SetFillAmount(amount);
    }
}

void UXSprite::InternalDestroyComponent() {
    sprite = nullptr;
}

// Without the base's step on purpose: a sprite never raises ElementDestroyed.
void UXSprite::OnDestroyElement() {
    if (Service::ProjectorManager) {
        Service::ProjectorManager->DestroyProjector(this);
    }
}

}  // namespace kelvos
