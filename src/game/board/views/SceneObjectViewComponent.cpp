/*
 * Moves and turns an entity's model and keeps the attached objects in step with it. Changes of
 * position and offset go through Place, which works out an attachment's world position afresh from
 * its stored offset and pins. On removal the attachments are purged first and the model is
 * destroyed last.
 */
#include "game/board/views/SceneObjectViewComponent.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/player/values/SceneObjectAttachment.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

SceneObjectViewComponent::SceneObjectViewComponent(engine::SceneObject* model, float tooltipHeightOffset)
    : TooltipHeightOffset(tooltipHeightOffset), mainSceneObject(model) {
    if (model) {
        // Measured only here; SetMainSceneObject leaves the height as it was.
        SceneObjectHeight = SceneUtils::GetSceneObjectBounds(model).Max().y;
    }
}

engine::SceneObject* SceneObjectViewComponent::MainSceneObject() const {
    return mainSceneObject;
}

void SceneObjectViewComponent::SetMainSceneObject(engine::SceneObject* model) {
    mainSceneObject = model;
}

void SceneObjectViewComponent::SetXYZ(float x, float y, float z) {
    mainSceneObject->SetPosition({x, y, z});
    UpdateAllAttachments();
}

void SceneObjectViewComponent::Rotate(float radians) {
    // The sign is turned round because ComputeRotationToTarget counts from +x towards +z, against
    // the sense of a turn about the up axis. A target straight along +z gives PI/2, which becomes
    // a turn of -90 degrees.
    mainSceneObject->SetRotation(Quat::AngleAxis(-radians * RAD_TO_DEG, Vec3::Up()));
}

float SceneObjectViewComponent::ComputeRotationToTarget(const SceneObjectViewComponent* target) const {
    return ComputeRotationToTarget(target->MainSceneObject()->Position());
}

float SceneObjectViewComponent::ComputeRotationToTarget(const Vec3& targetPosition) const {
    const Vec3 toTarget = targetPosition - mainSceneObject->Position();
    return std::atan2(toTarget.z, toTarget.x);
}

void SceneObjectViewComponent::AttachSceneObject(const std::string& key, engine::SceneObject* object,
                                                 const Vec3& offset, bool pinToFloor, bool pinToCenterOfMass) {
    if (HasAttachment(key)) {
        return;
    }
    auto* attachment = New<SceneObjectAttachment>();
    attachment->Key = key;
    attachment->AttachedObject = object;
    attachment->Offset = offset;
    attachment->FloorPin = pinToFloor;
    attachment->CenterOfMassPin = pinToCenterOfMass;
    Attachments[key] = attachment;
    Place(attachment);
}

void SceneObjectViewComponent::SetOffset(const std::string& key, const Vec3& offset) {
    if (SceneObjectAttachment* attachment = GetOr(Attachments, key)) {
        attachment->Offset = offset;
        Place(attachment);
    }
}

void SceneObjectViewComponent::UpdateAttachment(const std::string& key) {
    if (SceneObjectAttachment* attachment = GetOr(Attachments, key)) {
        Place(attachment);
    }
}

void SceneObjectViewComponent::UpdateAllAttachments() {
    for (const auto& [key, attachment] : Attachments) {
        Place(attachment);
    }
}

// The offset is added along the world's axes and does not turn with the model. With the model at
// (5, 1, 3) and an offset of (0, 2, 0), the object lands at (5, 3, 3). If neither the centre of
// mass nor the model is alive, the offset alone is the position.
void SceneObjectViewComponent::Place(SceneObjectAttachment* attachment) const {
    if (!engine::IsAlive(attachment->AttachedObject)) {
        return;
    }
    Vec3 position = attachment->Offset;
    if (attachment->CenterOfMassPin && engine::IsAlive(CenterOfMass)) {
        position += CenterOfMass->Position();
    } else if (engine::IsAlive(mainSceneObject)) {
        position += mainSceneObject->Position();
    }
    if (attachment->FloorPin) {
        // A floor pin drops the height of the model, so the offset's y is the world height: the
        // same example gives (5, 2, 3).
        position.y = attachment->Offset.y;
    }
    attachment->AttachedObject->SetPosition(position);
}

void SceneObjectViewComponent::DetachSceneObject(const std::string& key) {
    // Only the entry is forgotten; the object stays active where it last stood.
    Attachments.erase(key);
}

bool SceneObjectViewComponent::HasAttachment(const std::string& key) const {
    return Attachments.contains(key);
}

engine::SceneObject* SceneObjectViewComponent::GetAttachedSceneObject(const std::string& key) const {
    const SceneObjectAttachment* attachment = GetOr(Attachments, key);
    return attachment ? attachment->AttachedObject.Get() : nullptr;
}

void SceneObjectViewComponent::PurgeAllAttachments() {
    // The map is emptied before the loop, so Attachments is already bare when the event goes out.
    // The objects are hidden, not destroyed, and the event is sent even if there were none.
    for (const auto& [key, attachment] : std::exchange(Attachments, {})) {
        if (engine::IsAlive(attachment->AttachedObject)) {
            attachment->AttachedObject->SetActive(false);
        }
    }
    Service::EventManager->SendEvent(EventId::ViewObjectsPurged, Entity);
}

void SceneObjectViewComponent::AddSO(const std::string& name, engine::SceneObject* object) {
    SecondarySceneObjects[name] = object;
}

engine::SceneObject* SceneObjectViewComponent::GetSO(const std::string& name) const {
    return GetOr(SecondarySceneObjects, name);
}

void SceneObjectViewComponent::OnRemove() {
    // Must come before the model is destroyed, so that it still exists while the event is sent.
    PurgeAllAttachments();
    engine::Destroy(mainSceneObject);
    mainSceneObject = nullptr;
}

}  // namespace kelvos
