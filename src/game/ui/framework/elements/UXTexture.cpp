#include "game/ui/framework/elements/UXTexture.h"

#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Picture.h"

namespace kelvos {

UXTexture::UXTexture(UXCamera* uxCamera, engine::SceneObject* root, widgets::Picture* picture)
    : UXElement(uxCamera, root), picture(picture) {}

void UXTexture::LoadTexture(const std::string& name, Delegate<void()> onLoadComplete, Delegate<void()> onLoadFail) {
    if (!LiveRoot()) {
        return;
    }
    onLoadCompleteCallback = std::move(onLoadComplete);
    onLoadFailedCallback = std::move(onLoadFail);
    if (name == assetName) {
        return;
    }
    SetVisible(false);
    UnloadCurrentTexture();
    assetName = name;
    Service::AssetManager->Load(assetHandle, name, Bind(this, &UXTexture::OnLoadSuccess),
                                Bind(this, &UXTexture::OnLoadFailure));
}

void UXTexture::DeferTextureForLoad(const std::string& name) {
    if (!LiveRoot()) {
        return;
    }
    UnloadCurrentTexture();
    assetName = name;
    if (!spinner) {
        spinner = Service::UXController->MiscElementsManager->GetTelvaneLoader(this);
    }
    if (spinner) {
        spinner->SetLocalPosition(Vec3::Zero());
    }
}

void UXTexture::LoadDeferred() {
    if (LiveRoot()) {
        Service::AssetManager->Load(assetHandle, assetName, Bind(this, &UXTexture::OnLoadSuccess));
    }
}

const std::string& UXTexture::AssetName() const {
    return assetName;
}

void UXTexture::OnLoadSuccess(engine::EngineObject* asset, const Cookie&) {
    onLoadCompleteCallback();
    if (!LiveRoot()) {
        UnloadCurrentTexture();
        DestroyCurrentTexture();
        return;
    }
    SetMainTexture(Cast<engine::Texture>(asset));
    SetVisible(true);
    RemoveSpinner();
}

void UXTexture::OnLoadFailure(const Cookie&) {
    onLoadFailedCallback();
}

void UXTexture::RemoveSpinner() {
    if (spinner && Service::UXController) {
        Service::UXController->MiscElementsManager->DestroyMiscElement(spinner);
    }
    spinner = nullptr;
}

engine::Texture* UXTexture::MainTexture() const {
    return picture ? picture->GetTexture() : nullptr;
}

void UXTexture::SetMainTexture(engine::Texture* texture) {
    textureHasBeenSet = true;
    if (picture) {
        picture->SetTexture(texture);
    }
}

void UXTexture::DestroyCurrentTexture() {
    if (textureHasBeenSet && picture) {
        picture->SetTexture(nullptr);
    }
}

void UXTexture::UnloadCurrentTexture() {
    if (assetHandle == AssetHandle::Invalid) {
        return;
    }
    if (Service::AssetManager) {
        Service::AssetManager->Unload(assetHandle);
    }
    assetHandle = AssetHandle::Invalid;
    assetName.clear();
}

void UXTexture::InternalDestroyComponent() {
    DestroyCurrentTexture();
    picture = nullptr;
}

void UXTexture::OnDestroyElement() {
    onLoadCompleteCallback = nullptr;
    onLoadFailedCallback = nullptr;
    UnloadCurrentTexture();
    DestroyCurrentTexture();
    RemoveSpinner();
    UXElement::OnDestroyElement();
}

}  // namespace kelvos
