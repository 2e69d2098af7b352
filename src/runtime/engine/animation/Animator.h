#pragma once

#include "runtime/engine/scene/ComponentSchedule.h"

namespace kelvos::engine {

class AnimationClip;
class AnimatorController;
class CloneMap;
class LoadContext;
class PropertyBag;
class SceneObject;

// Runs a state machine of clips on its object. Any parameter may be set; one that no transition reads
// is harmless. Switching the object off returns it to its initial states and clears the triggers.
//
// In a bundle: "Animator" with `controller`, or with the controller's keys directly.
class Animator final : public PlaybackComponent {
public:
    float Speed = 1.0f;

    AnimatorController* Controller() const { return controller; }
    void SetController(AnimatorController* value);

    void SetInteger(std::string_view name, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { SetInteger(name, value ? 1 : 0); }
    bool GetBool(std::string_view name) const { return GetInteger(name) != 0; }
    // Stays set until a transition uses it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name) { SetInteger(name, 0); }

    // Jumps to the beginning of a state, in the first layer that has one of that name.
    void Play(std::string_view stateName);
    void RestartCurrentState(int32_t layer = 0);
    // Empty when there is no such layer.
    std::string CurrentStateName(int32_t layer = 0) const;
    // 1 after one whole run of the state's clip.
    float CurrentNormalizedTime(int32_t layer = 0) const;
    // In seconds; 0 for a state without a clip.
    float CurrentStateLength(int32_t layer = 0) const;

    int32_t LayerCount() const { return CountOf(playheads); }
    float LayerWeight(int32_t layer) const;
    // Layers do not blend: one with a weight above 0 poses the tree over the layers before it.
    void SetLayerWeight(int32_t layer, float weight);

    void Advance(float dt) override;
    void OnLoad(const PropertyBag& properties, LoadContext& context) override;
    void OnCloned(const CloneMap& map) override;
    void OnDisable() override;

private:
    struct Parameter {
        std::string name;
        int32_t value = 0;
        bool trigger = false;
    };

    struct SavedPose {
        Weak<SceneObject> part;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    struct Playhead {
        int32_t state = 0;
        float time = 0.0f;
        float weight = 1.0f;
        bool posed = false;  // The state has been sampled since it was entered.
        std::vector<SavedPose> restPose;
    };

    bool HasLayer(int32_t layer) const { return layer >= 0 && layer < LayerCount(); }
    Parameter& EnsureParameter(std::string_view name);
    void Enter(int32_t layer, int32_t state);
    void TakeTransition(int32_t layer, std::vector<std::string>& usedParameters);
    void AdvanceLayer(int32_t layer, float dt);
    void SaveRestPose(Playhead& playhead, const AnimationClip& clip);

    Ref<AnimatorController> controller;
    std::vector<Playhead> playheads;
    std::vector<Parameter> parameters;
};

}  // namespace kelvos::engine
