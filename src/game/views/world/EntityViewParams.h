#pragma once

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// The cookie of one entity's model load and of the view-ready events.
class EntityViewParams final : public Object {
public:
    EntityViewParams(SmartEntity* entity, bool createCollider);

    Ref<SmartEntity> Entity;
    bool CreateCollider;
};

// The cookie of one add-on load: where in the trap's model the add-on hangs.
class AddOnViewParams final : public Object {
public:
    AddOnViewParams(SmartEntity* entity, std::string parentName);

    Ref<SmartEntity> Entity;
    std::string ParentName;
};

// The cookie of one planet attachment load.
class PlanetAttachmentTO final : public Object {
public:
    PlanetAttachmentTO(SmartEntity* entity, engine::SceneObject* locator);

    Ref<SmartEntity> Entity;
    Ref<engine::SceneObject> Locator;
};

}  // namespace kelvos
