/*
 * Plays the states of a controller on a scene object, with one playhead per layer. Advance first
 * lets every layer take a transition, then resets the triggers that were used, and only then moves
 * the playheads, samples the clips and sends their events. States are entered through Enter, which
 * puts back what the last state moved and starts the time anew. Parameters are shared by all
 * layers and come into being when first set. The playheads must match the controller's layers one
 * to one, which SetController sees to.
 */
#include "runtime/engine/animation/Animator.h"

#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/animation/AnimatorController.h"
#include "runtime/engine/animation/StateBehaviour.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {

void Animator::SetController(AnimatorController* value) {
    controller = value;
    // Replaces all playheads, and with them any saved poses. The weights are copied, so
    // SetLayerWeight changes this animator and not the controller. Enter is not called, so the
    // behaviours of the starting states hear nothing.
    playheads.assign(value ? value->Layers.size() : 0, {});
    for (int32_t layer = 0; layer < LayerCount(); layer++) {
        playheads[layer].weight = controller->Layers[layer].weight;
    }
}

void Animator::SetInteger(std::string_view name, int32_t value) {
    EnsureParameter(name).value = value;
}

int32_t Animator::GetInteger(std::string_view name) const {
    for (const Parameter& parameter : parameters) {
        if (parameter.name == name) {
            return parameter.value;
        }
    }
    // A parameter that was never set reads as 0, and transition conditions are tested against
    // that.
    return 0;
}

void Animator::SetTrigger(std::string_view name) {
    Parameter& parameter = EnsureParameter(name);
    parameter.value = 1;
    parameter.trigger = true;
}

// The reference holds only until the next parameter is added, which may move the list.
Animator::Parameter& Animator::EnsureParameter(std::string_view name) {
    for (Parameter& parameter : parameters) {
        if (parameter.name == name) {
            return parameter;
        }
    }
    return parameters.emplace_back(Parameter{.name = std::string(name)});
}

// Only the first layer that has the state enters it, from the start even if it is already there.
// An unknown name changes nothing.
void Animator::Play(std::string_view stateName) {
    for (int32_t layer = 0; layer < LayerCount(); layer++) {
        if (const int32_t state = controller->Layers[layer].IndexOfState(stateName); state >= 0) {
            Enter(layer, state);
            return;
        }
    }
}

void Animator::RestartCurrentState(int32_t layer) {
    if (HasLayer(layer)) {
        Enter(layer, playheads[layer].state);
    }
}

std::string Animator::CurrentStateName(int32_t layer) const {
    return HasLayer(layer) ? controller->Layers[layer].states[playheads[layer].state].name : std::string();
}

float Animator::CurrentStateLength(int32_t layer) const {
    if (!HasLayer(layer)) {
        return 0.0f;
    }
    const AnimationClip* clip = controller->Layers[layer].states[playheads[layer].state].clip;
    return clip ? clip->Length : 0.0f;
}

float Animator::CurrentNormalizedTime(int32_t layer) const {
    if (!HasLayer(layer)) {
        return 0.0f;
    }
    const Playhead& playhead = playheads[layer];
    const AnimationClip* clip = controller->Layers[layer].states[playhead.state].clip;
    if (clip && clip->Length > 0.0f) {
        // Not limited to 1: a looping clip of length 2 that has run for 5 seconds gives 2.5, and
        // exit times are compared with that.
        return playhead.time / clip->Length;
    }
    // A state without length is over once it has been shown.
    return playhead.posed ? 1.0f : 0.0f;
}

float Animator::LayerWeight(int32_t layer) const {
    return HasLayer(layer) ? playheads[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int32_t layer, float weight) {
    if (HasLayer(layer)) {
        playheads[layer].weight = weight;
        // Has the next step sample once more, even if the clip has run out. Otherwise a layer
        // raised from weight 0 after its clip's end would never show the final pose.
        playheads[layer].posed = false;
    }
}

void Animator::Advance(float dt) {
    // Every layer sees a trigger before it is used up.
    std::vector<std::string> usedParameters;
    for (int32_t layer = 0; layer < LayerCount(); layer++) {
        TakeTransition(layer, usedParameters);
    }
    for (Parameter& parameter : parameters) {
        // A trigger that no transition used keeps its 1 and waits. Other parameters in the list
        // are left alone.
        if (parameter.trigger && Contains(usedParameters, parameter.name)) {
            parameter.value = 0;
        }
    }
    // After the transitions, so a state entered in this step already advances by its dt.
    for (int32_t layer = 0; layer < LayerCount(); layer++) {
        AdvanceLayer(layer, dt * Speed);
    }
}

// Takes at most one transition per step, the first in the controller's order that fits. Time
// played is what the previous step left.
void Animator::TakeTransition(int32_t layer, std::vector<std::string>& usedParameters) {
    using Transition = AnimatorController::Transition;
    const int32_t current = playheads[layer].state;
    const float played = CurrentNormalizedTime(layer);
    const auto holds = [this](const AnimatorController::Condition& condition) {
        return condition.HoldsFor(static_cast<float>(GetInteger(condition.parameter)));
    };
    for (const Transition& transition : controller->Layers[layer].transitions) {
        // A transition from any state does not lead into the state it is in; otherwise it would
        // restart that state on every step while its conditions hold. One that names its own state
        // as the origin may do so.
        const bool leavesHere =
            transition.from == Transition::ANY_STATE ? transition.to != current : transition.from == current;
        // With no conditions, all_of is true and the exit time alone decides.
        if (!leavesHere || played < transition.exitTime || !std::ranges::all_of(transition.conditions, holds)) {
            continue;
        }
        for (const AnimatorController::Condition& condition : transition.conditions) {
            usedParameters.push_back(condition.parameter);
        }
        Enter(layer, transition.to);
        return;
    }
}

void Animator::Enter(int32_t layer, int32_t state) {
    Playhead& playhead = playheads[layer];
    // Takes the saved pose out, so it is restored once and the new state can save its own. Parts
    // may have been destroyed since.
    for (const SavedPose& pose : std::exchange(playhead.restPose, {})) {
        if (IsAlive(pose.part)) {
            pose.part->SetLocalPosition(pose.position);
            pose.part->SetLocalRotation(pose.rotation);
            pose.part->SetLocalScale(pose.scale);
        }
    }
    playhead.state = state;
    playhead.time = 0.0f;
    // Marks the state as not shown yet: the next AdvanceLayer samples it in any case and may save
    // the rest pose. The layer's weight stays.
    playhead.posed = false;

    const AnimatorController::State& entered = controller->Layers[layer].states[state];
    // Called last, so a behaviour that asks for the current state gets the new one with its time
    // at 0.
    for (const Ref<StateBehaviour>& behaviour : entered.behaviours) {
        behaviour->OnStateEnter(*this, layer);
    }
}

void Animator::AdvanceLayer(int32_t layer, float dt) {
    Playhead& playhead = playheads[layer];
    const AnimatorController::State& state = controller->Layers[layer].states[playhead.state];
    const bool wasPosed = std::exchange(playhead.posed, true);
    const float from = playhead.time;
    const float to = from + dt * state.speed;
    // Stored before the returns below, so a layer without weight or clip still keeps time.
    playhead.time = to;

    const AnimationClip* clip = state.clip;
    // The weight is only a switch here: 0.2 poses just as fully as 1.
    if (!clip || playhead.weight <= 0.0f) {
        return;
    }
    // A clip that has run out leaves its parts to the game.
    const bool repeats = clip->Wrap == WrapMode::Loop || clip->Wrap == WrapMode::PingPong;
    // Judged by where the step began. With length 1, the step from 0.95 to 1.05 still samples the
    // final pose and sends the last events; the next one, from 1.05, does nothing.
    if (wasPosed && !repeats && from >= clip->Length) {
        return;
    }
    // Must come before Sample, while the parts still stand where the game put them. If a pose is
    // already saved, as after SetLayerWeight, it is kept, or the clip's own pose would be taken
    // for the rest pose.
    if (controller->RestorePose && !wasPosed && playhead.restPose.empty()) {
        SaveRestPose(playhead, *clip);
    }
    clip->Sample(*GetSceneObject(), clip->WrapTime(to, clip->Wrap));
    clip->SendEvents(*GetSceneObject(), from, to, clip->Wrap);
}

void Animator::SaveRestPose(Playhead& playhead, const AnimationClip& clip) {
    for (const AnimationClip::Track& track : clip.Tracks) {
        // Where the root stands is the game's business.
        SceneObject* part = track.FindTarget(*GetSceneObject());
        if (part && part != GetSceneObject()) {
            // Two tracks for one part save it twice, with the same values, as nothing moves in
            // between.
            playhead.restPose.push_back({part, part->LocalPosition(), part->LocalRotation(), part->LocalScale()});
        }
    }
}

void Animator::OnLoad(const PropertyBag& properties, LoadContext& context) {
    if (properties.Has("controller")) {
        SetController(context.GetAsset<AnimatorController>(properties, "controller", "animator"));
    } else {
        // Without a "controller" entry, the component's own properties describe the controller.
        SetController(Cast<AnimatorController>(context.Build("animator", properties)));
    }
}

void Animator::OnCloned(const CloneMap& map) {
    for (int32_t layer = 0; layer < LayerCount(); layer++) {
        for (SavedPose& pose : playheads[layer].restPose) {
            // Must precede Enter, which writes to the saved parts: those copied from the original
            // have to be exchanged for the clone's before they are moved.
            map.Remap(pose.part);
        }
        Enter(layer, 0);
    }
    // A clone starts without parameters, so all of them read 0 until set.
    parameters.clear();
}

void Animator::OnDisable() {
    PlaybackComponent::OnDisable();
    // If only the component was switched off, states and parameters stay and playing can go on
    // from there. When the object itself is no longer active, each layer returns to its first
    // state.
    if (GetSceneObject()->ActiveInHierarchy()) {
        return;
    }
    for (int32_t layer = 0; layer < LayerCount(); layer++) {
        Enter(layer, 0);
    }
    // Waiting triggers are forgotten, so they cannot fire when the object returns. Plain integers
    // keep their values.
    std::erase_if(parameters, [](const Parameter& parameter) { return parameter.trigger; });
}

}  // namespace kelvos::engine
