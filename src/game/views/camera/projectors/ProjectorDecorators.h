#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/views/camera/projectors/IProjectorRenderer.h"

namespace kelvos::widgets {
class Picture;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class ProjectorConfig;

// A link that adjusts the model and then lets the inner renderer go on.
class ProjectorDecorator : public Object, public virtual IProjectorRenderer {
public:
    explicit ProjectorDecorator(IProjectorRenderer* baseRenderer);

    void Render(ProjectorConfig* config) final;
    void PostRender(ProjectorConfig* config) override;
    void Destroy() override;
    bool DoesRenderTextureNeedReload() const final;
    widgets::Picture* GetProjectorUITexture() const final;

protected:
    virtual void Decorate(const ProjectorConfig& config, engine::SceneObject& model) = 0;

private:
    Ref<IProjectorRenderer> baseRenderer;
};

// Fills the model's meter.
class ProjectorMeterDecorator final : public ProjectorDecorator {
public:
    using ProjectorDecorator::ProjectorDecorator;

private:
    void Decorate(const ProjectorConfig& config, engine::SceneObject& model) override;
};

// Sets the outline widths of the materials that have them.
class ProjectorOutlineDecorator final : public ProjectorDecorator {
public:
    using ProjectorDecorator::ProjectorDecorator;

    static void SetOutline(engine::SceneObject& model, float outer, float inner, bool includeInactive);

private:
    void Decorate(const ProjectorConfig& config, engine::SceneObject& model) override;
};

// Turns a turret's gun to its resting angle.
class ProjectorTurretDecorator final : public ProjectorDecorator {
public:
    using ProjectorDecorator::ProjectorDecorator;

private:
    void Decorate(const ProjectorConfig& config, engine::SceneObject& model) override;
};

// A decorator that gives the model materials of its own, one copy for each that it had.
class ProjectorMaterialDecorator : public ProjectorDecorator {
public:
    using ProjectorDecorator::ProjectorDecorator;

    void Destroy() override;

protected:
    // The renderer's new material; null, with an error about `ownerName`, when it has none.
    engine::Material* UnshareMaterial(engine::Renderer& renderer, const std::string& ownerName);

private:
    struct Copy {
        Ref<engine::Material> source;
        Ref<engine::Material> copy;
    };

    std::vector<Copy> materialCopies;
};

// Takes the model out of the planet's light, so that icons look the same at night.
class ProjectorShaderSwapDecorator final : public ProjectorMaterialDecorator {
public:
    using ProjectorMaterialDecorator::ProjectorMaterialDecorator;

    void PostRender(ProjectorConfig* config) override;

private:
    void Decorate(const ProjectorConfig& config, engine::SceneObject& model) override;

    bool initialized = false;
};

// Shows a building in the shader of a piece of equipment.
class ProjectorEquipmentBuildingDecorator final : public ProjectorMaterialDecorator {
public:
    using ProjectorMaterialDecorator::ProjectorMaterialDecorator;

private:
    void Decorate(const ProjectorConfig& config, engine::SceneObject& model) override;
};

// Puts the model's animator or clip player into the config's state.
class ProjectorAnimationDecorator final : public ProjectorDecorator {
public:
    using ProjectorDecorator::ProjectorDecorator;

private:
    void Decorate(const ProjectorConfig& config, engine::SceneObject& model) override;
};

// Keeps the model turning.
class ProjectorRotationDecorator final : public ProjectorDecorator, public virtual IViewFrameTimeObserver {
public:
    using ProjectorDecorator::ProjectorDecorator;

    void Destroy() override;
    void OnViewFrameTime(float dt) override;

private:
    void Decorate(const ProjectorConfig& config, engine::SceneObject& model) override;

    Ref<engine::SceneObject> targetObject;
    float iconRotationSpeed = 0.0f;
};

}  // namespace kelvos
