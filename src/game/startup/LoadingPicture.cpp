#include "game/startup/LoadingPicture.h"

#include "runtime/base/RuntimeLog.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/text/Font.h"

namespace kelvos {
namespace {

// The loading screen's layout carries its own atlas and fonts; the shaders draw it.
constexpr const char* LAYOUT = "gui_loading_screen";
constexpr const char* LAYOUT_BUNDLE = "gui_loading_screen.local.android.assetbundle";
constexpr const char* SHADERS_BUNDLE = "shared_shaders.local.android.assetbundle";
// What the loading screen shows of its own once it has come: its logo, its words and its bar.
constexpr const char* SCREEN_PARTS[] = {"SpriteLogo", "SpriteLogoAsian", "LabelLoading", "PBarLoading",
                                        "LabelPlayerID"};

engine::AssetBundle* OpenShipped(const std::string& fileName) {
    const std::optional<std::string> file = Files::Read(engine::Application::ShippedFolder() + "/" + fileName);
    return file ? engine::AssetBundle::Open(*file) : nullptr;
}

}  // namespace

LoadingPicture* LoadingPicture::Show() {
    engine::AssetBundle* shaders = OpenShipped(SHADERS_BUNDLE);
    engine::AssetBundle* bundle = OpenShipped(LAYOUT_BUNDLE);
    auto* layout = bundle ? Cast<engine::SceneObject>(bundle->LoadAsset(LAYOUT)) : nullptr;
    engine::SceneObject* anchor = engine::SceneObject::Find("UX Anchor");
    if (!layout || !anchor) {
        RuntimeLog::Warn("There is no loading picture to show before the loading screen");
        return nullptr;
    }
    engine::SceneObject* picture = layout->Clone();
    picture->SetName(OBJECT_NAME);
    picture->SetLayerRecursively(anchor->Layer());
    picture->SetParent(anchor, false);
    picture->SetSiblingIndex(0);
    for (const char* part : SCREEN_PARTS) {
        if (engine::SceneObject* shown = picture->FindChild(part)) {
            shown->SetActive(false);
        }
    }
    auto* component = picture->AddComponent<LoadingPicture>();
    component->bundles = {shaders, bundle};
    return component;
}

// The scene camera's interface is a clone of the main one, made while the picture stands, so there can be two.
void LoadingPicture::Dismiss() {
    while (engine::SceneObject* picture = engine::SceneObject::Find(OBJECT_NAME)) {
        picture->SetActive(false);
        engine::Destroy(picture);
    }
}

widgets::Font* LoadingPicture::WordsFont() const {
    engine::SceneObject* words = GetSceneObject()->FindChild("LabelLoading");
    return words ? words->GetComponent<widgets::Label>()->GetFont() : nullptr;
}

}  // namespace kelvos
