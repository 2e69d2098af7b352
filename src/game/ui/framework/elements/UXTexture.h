#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/elements/UXElement.h"

namespace kelvos::widgets {
class Picture;
class UXCamera;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class EngineObject;
class SceneObject;
class Texture;
}  // namespace kelvos::engine

namespace kelvos {

class UXCamera;
class UXSprite;

// An element that shows a texture, usually one loaded by asset name.
class UXTexture final : public UXElement {
public:
    UXTexture(UXCamera* uxCamera, engine::SceneObject* root, widgets::Picture* picture);

    // Hides the element until the texture has arrived. The remembered name is not
    // loaded again.
    void LoadTexture(const std::string& name, Delegate<void()> onLoadComplete = {}, Delegate<void()> onLoadFail = {});
    // Shows a spinner and remembers the name for exactly one LoadDeferred.
    void DeferTextureForLoad(const std::string& name);
    void LoadDeferred();
    const std::string& AssetName() const;

    engine::Texture* MainTexture() const;
    void SetMainTexture(engine::Texture* texture);
    void DestroyCurrentTexture();
    void UnloadCurrentTexture();

    void InternalDestroyComponent() override;
    void OnDestroyElement() override;

private:
    void OnLoadSuccess(engine::EngineObject* asset, const Cookie& cookie);
    void OnLoadFailure(const Cookie& cookie);
    void RemoveSpinner();

    Ref<widgets::Picture> picture;
    std::string assetName;
    AssetHandle assetHandle{};
    bool textureHasBeenSet = false;
    Ref<UXSprite> spinner;
    Delegate<void()> onLoadCompleteCallback;
    Delegate<void()> onLoadFailedCallback;
};

}  // namespace kelvos
