/*
 * Builds elements that a screen anchor holds to one side or corner of the UI camera's view. The
 * two concrete anchors each make a new scene object and hand it to Init, which adds the anchor
 * component, gives the object to the camera and applies the placement.
 */
#include "game/ui/framework/elements/UXAnchor.h"

#include "game/core/Service.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/camera/ScreenPlacement.h"

namespace kelvos {

// There is no root until Init supplies one.
UXAnchor::UXAnchor(UXCamera* uxCamera) : UXElement(uxCamera, nullptr) {}

void UXAnchor::Init(engine::SceneObject* anchorRoot, widgets::Pivot side) {
    InternalSetRoot(anchorRoot);
    if (anchorRoot->GetComponent<widgets::ScreenAnchor>()) {
        throw std::logic_error("A UXAnchor must not have a screen anchor added already");
    }
    auto* anchor = anchorRoot->AddComponent<widgets::ScreenAnchor>();
    anchor->ScreenSide = side;
    uxCamera->AddNewAnchor(anchorRoot);
    anchor->Apply();
}

UXPerformanceAnchor::UXPerformanceAnchor() : UXAnchor(Service::CameraManager->UXCamera()) {
    Init(New<engine::SceneObject>("Performance"), widgets::Pivot::BottomRight);
}

UXWorldAnchor::UXWorldAnchor() : UXAnchor(Service::CameraManager->UXCamera()) {
    Init(New<engine::SceneObject>("World"), widgets::Pivot::BottomLeft);
}

}  // namespace kelvos
