/*
 * Helpers without state of their own that rename cloned parts, measure elements on the screen, set
 * sprites and decide about the HUD. The naming functions rest on one suffix format, so what
 * AppendNameRecursively adds can be taken off again by FormatNameToOriginalName with the same
 * name. Both HUD questions look up a record by asset name, but they answer differently when there
 * is none.
 */
#include "game/ui/framework/UXUtils.h"

#include "game/core/Service.h"
#include "game/galaxy/details/ObjectiveViewData.h"
#include "game/startup/assets/AssetConstants.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Atlas.h"
#include "runtime/widgets/Frame.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/Sprite.h"
#include "runtime/widgets/Widget.h"

namespace kelvos::UXUtils {

namespace {

// Null when no record has the asset name and also when there is no static data controller, so the
// HUD questions can be asked without one.
const UITypeVO* FindUIType(const std::string& assetName) {
    if (!Service::StaticDataController) {
        return nullptr;
    }
    const std::vector<UITypeVO*>& types = Service::StaticDataController->GetAll<UITypeVO>();
    const auto found = std::ranges::find(types, assetName, &UITypeVO::AssetName);
    return found != types.end() ? *found : nullptr;
}

}  // namespace

std::string FormatAppendedName(const std::string& originalName, const std::string& appendedName) {
    return appendedName.empty() ? originalName : originalName + " (" + appendedName + ")";
}

std::string FormatNameToOriginalName(const std::string& currentName, const std::string& appendedName) {
    // The suffix to remove, such as " (uid7)", comes from the formatter that adds it, so the two
    // cannot drift apart. An empty name added no suffix, so there is nothing to remove.
    return appendedName.empty() ? currentName : Text::Replace(currentName, FormatAppendedName("", appendedName), "");
}

void AppendNameRecursively(engine::SceneObject* sceneObject, const std::string& name, bool root) {
    for (engine::SceneObject* part : sceneObject->SelfAndDescendants()) {
        // With root set, the top object is named plainly "uid7" while a part below becomes "Label
        // (uid7)". Without it the top object keeps its name and takes the suffix as well.
        part->SetName(root && part == sceneObject ? name : FormatAppendedName(part->Name(), name));
    }
}

void HideChildrenRecursively(engine::SceneObject* sceneObject, bool isRoot) {
    for (engine::SceneObject* part : sceneObject->SelfAndDescendants()) {
        // Each descendant is switched off itself, at any depth, so switching the top object on
        // again does not bring them back.
        if (!isRoot || part != sceneObject) {
            part->SetActive(false);
        }
    }
}

// Measured in the element's own frame, so that a transition which scales its screen does not count.
Vec3 CalculateElementSize(UXElement* element) {
    engine::SceneObject* root = element->Root();
    if (!root) {
        return Vec3::Zero();
    }
    // The frame is the parent's, or the root's own when it has no parent. Where nothing can be
    // measured the size is zero.
    const Vec2 size = widgets::MeasureIn(root, root->Parent() ? root->Parent() : root).value_or(Rect()).Size();
    const float scale = element->uxCamera->Scale();
    return {RoundHalfEven(size.x * scale), RoundHalfEven(size.y * scale), 0.0f};
}

Bounds CalculateAbsoluteWidgetBound(engine::SceneObject* sceneObject) {
    const auto* widget = sceneObject ? sceneObject->GetComponent<widgets::Widget>() : nullptr;
    return widget ? widget->WorldBounds() : Bounds();
}

float GetScreenRadiusFor3DVolume(const Vec3& pos, const Vec3& extents) {
    const engine::Camera* camera = Service::CameraManager->MainCamera()->Camera();
    // The rim point is moved along the camera's right, so the radius does not shrink with the
    // viewing angle. Extents of (3, 4, 0) move it by 5 world units.
    const Vec3 rim = pos + camera->GetSceneObject()->Right() * extents.Length();
    return Distance(Vec2(camera->WorldToScreenPoint(pos)), Vec2(camera->WorldToScreenPoint(rim)));
}

void SetSpriteTopAnchorPoint(UXSprite* sprite, int value) {
    if (sprite && sprite->GetUIWidget()) {
        sprite->GetUIWidget()->SetAnchorOffset(widgets::Side::Top, value);
    }
}

void SetAtlasAndSprite(UXSprite* sprite, const std::string& atlasName, const std::string& iconName) {
    if (!sprite) {
        return;
    }
    for (engine::EngineObject* asset :
         Service::AssetManager->GetLoadedBundlePrefabs(AssetConstants::GUI_SHARED_ASSET)) {
        if (auto* atlas = Cast<widgets::Atlas>(asset); atlas && atlas->Name() == atlasName) {
            sprite->SetAtlasAndSprite(atlas, iconName);
            return;
        }
    }
    // No loaded atlas has that name, so only the sprite name changes and the sprite's atlas is
    // left as it was.
    sprite->SetSpriteName(iconName);
}

void ResetElementForAnimator(UXFactory* factory, UXElement* rootPanel, UXElement* childToReset,
                             const std::string& nameToStrip) {
    factory->RevertToOriginalNameRecursively(childToReset->Root(), nameToStrip);
    // The names must be back before the panel is shown again. The panel ends up visible even if it
    // was hidden before.
    rootPanel->SetVisible(false);
    rootPanel->SetVisible(true);
}

bool IsVisibleInHierarchy(UXElement* element) {
    return element && element->Visible() && element->Root() && element->Root()->ActiveInHierarchy();
}

std::string WrapTextInColor(const std::string& input, const std::string& colorCode) {
    // "Go" with the code "ff0000" becomes "[ff0000]Go[-]", where the last tag ends the colour.
    return colorCode.empty() ? input : Concat("[", colorCode, "]", input, "[-]");
}

bool IsElementObjective(UXElement* element) {
    return element && element->Tag.Is<ObjectiveViewData>();
}

bool ShouldShowHudBehindScreen(const std::string& assetName) {
    const UITypeVO* type = FindUIType(assetName);
    // A screen without a record leaves the HUD showing.
    return !type || type->ShowHUDWhileDisplayed();
}

bool ShouldHideHudAfterClosingScreen(const std::string& assetName) {
    const UITypeVO* type = FindUIType(assetName);
    // Here a missing record means no, so the HUD is hidden only where a record asks for it.
    return type && type->HideHUDAfterClosing();
}

void SortListForTwoRowGrids(std::vector<UXElement*>& list, UXGrid* grid) {
    const int count = CountOf(list);
    // Rounded up, so that an odd item goes to the first row: five items make rows of three and
    // two.
    grid->SetMaxItemsPerLine((count + 1) / 2);
    for (int i = 0; i < count / 2; ++i) {
        // Moves the item at i + 1 to the end, which gathers every second item there in order. A B
        // C D E becomes A C D E B, then A C E B D: the rows are A C E and B D, and the columns
        // read A B, C D, E.
        std::rotate(list.begin() + i + 1, list.begin() + i + 2, list.end());
    }
}

}  // namespace kelvos::UXUtils
