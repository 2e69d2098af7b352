/*
 * Keeps one ClipState per named clip and moves the enabled one forward on each Advance, posing the
 * object and sending the clip's events. Play and PlayQueued both start a clip through Begin, which
 * switches the other states off, so one clip plays at a time. Clips that must wait stand in a
 * queue, and Advance starts the next one when no state is enabled any more. Enabled and Time in
 * the states are the whole playback position, which is why clones need states of their own.
 */
#include "runtime/engine/animation/ClipPlayer.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {

ClipState::ClipState(std::string name, AnimationClip* clip) : Name(std::move(name)), Clip(clip), Wrap(clip->Wrap) {}

float ClipState::Length() const {
    return Clip->Length;
}

float ClipState::NormalizedTime() const {
    // Goes past 1 in a loop, as Time is not wrapped: 2.5 seconds of a clip of 2 give 1.25.
    return Length() > 0.0f ? Time / Length() : 0.0f;
}

void ClipPlayer::AddClip(AnimationClip* clip, const std::string& name) {
    if (!clip) {
        return;
    }
    // The new state starts disabled at time 0 and goes to the end of the order, even when it
    // replaces one. The default is kept by name, so it then means the new clip.
    RemoveFirst(states, State(name));
    states.emplace_back(New<ClipState>(name, clip));
    if (defaultName.empty()) {
        defaultName = name;
    }
}

ClipState* ClipPlayer::State(std::string_view name) const {
    for (ClipState* state : states) {
        if (state->Name == name) {
            return state;
        }
    }
    return nullptr;
}

AnimationClip* ClipPlayer::GetClip(std::string_view name) const {
    const ClipState* state = State(name);
    return state ? state->Clip.Get() : nullptr;
}

bool ClipPlayer::Play() {
    return Play(defaultName);
}

bool ClipPlayer::Play(std::string_view name) {
    ClipState* state = State(name);
    // An unknown name leaves both the playing clip and the queue as they were.
    if (state) {
        queue.clear();
        Begin(*state);
    }
    return state != nullptr;
}

ClipState* ClipPlayer::PlayQueued(std::string_view name) {
    ClipState* state = State(name);
    // A waiting queue also counts as playing, so a later call cannot overtake an earlier one.
    if (state && IsPlaying()) {
        queue.emplace_back(state);
    } else if (state) {
        Begin(*state);
    }
    return state;
}

// The state's own Time is left alone: playing a clip that is already running does not restart it,
// while the clips it displaces are rewound.
void ClipPlayer::Begin(ClipState& state) {
    for (ClipState* other : states) {
        if (other != &state && other->Enabled) {
            other->Enabled = false;
            other->Time = 0.0f;
        }
    }
    state.Enabled = true;
}

void ClipPlayer::Stop() {
    queue.clear();
    for (ClipState* state : states) {
        state->Enabled = false;
    }
    Rewind();
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* state = State(name)) {
        std::erase(queue, state);
        state->Enabled = false;
        state->Time = 0.0f;
    }
}

void ClipPlayer::Rewind() {
    for (ClipState* state : states) {
        state->Time = 0.0f;
    }
}

bool ClipPlayer::IsPlaying() const {
    return !queue.empty() || std::ranges::any_of(states, [](const ClipState* state) { return state->Enabled; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const ClipState* state = State(name);
    return state && state->Enabled;
}

void ClipPlayer::Sample() {
    for (const ClipState* state : States()) {
        if (state->Enabled) {
            state->Clip->Sample(*GetSceneObject(), state->Clip->WrapTime(state->Time, WrapOf(*state)));
        }
    }
}

void ClipPlayer::Advance(float dt) {
    bool anyPlaying = false;
    // By index, since an event may add a clip.
    for (size_t i = 0; i < states.size(); i++) {
        if (states[i]->Enabled) {
            AdvanceState(*states[i], dt);
            // Read again after the step, since the clip may just have ended.
            anyPlaying = anyPlaying || states[i]->Enabled;
        }
    }
    // The queued clip starts at the end of this step and first moves in the next one; time left
    // over from the ended clip is not carried over.
    if (!anyPlaying && !queue.empty()) {
        Begin(*queue.front());
        queue.erase(queue.begin());
    }
}

void ClipPlayer::AdvanceState(ClipState& state, float dt) {
    const WrapMode mode = WrapOf(state);
    const float from = state.Time;
    const float to = from + dt * state.Speed;
    // With Length 2, Time 1.9 and a step of 0.2, `to` is 2.1: the state is switched off and
    // rewound, but the pose below is still taken from `to`, not from the new Time of 0. Playing
    // once backward from Time 0 ends in the first step, so Time has to be set beforehand.
    const bool ended = mode == WrapMode::Once && (state.Speed < 0.0f ? to <= 0.0f : to >= state.Length());
    state.Time = ended ? 0.0f : to;
    state.Enabled = !ended;

    // Last, because what the clip switches on and what its events call may play this very player.
    state.Clip->Sample(*GetSceneObject(), state.Clip->WrapTime(to, mode));
    state.Clip->SendEvents(*GetSceneObject(), from, to, mode);
}

// The state's own mode wins, then the player's, and Once when both are Default.
WrapMode ClipPlayer::WrapOf(const ClipState& state) const {
    const WrapMode mode = state.Wrap == WrapMode::Default ? Wrap : state.Wrap;
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

void ClipPlayer::OnLoad(const PropertyBag& properties, LoadContext& context) {
    for (AnimationClip* clip : context.GetAssets<AnimationClip>(properties, "clips", "clip")) {
        AddClip(clip, clip->Name().empty() ? "Default" : clip->Name());
    }
    // Read after the clips, so that without the key the first clip added stays the default.
    defaultName = properties.GetText("default", defaultName);
    PlayAutomatically = properties.GetBool("playAutomatically", PlayAutomatically);
    Wrap = properties.GetEnum("wrap", Wrap);
}

void ClipPlayer::OnCloned(const CloneMap&) {
    // The copied references still lead to the source's states; without new ones both players would
    // move the same playheads.
    for (Ref<ClipState>& state : states) {
        state = New<ClipState>(*state);
    }
    Stop();
}

void ClipPlayer::OnEnable() {
    PlaybackComponent::OnEnable();
    if (PlayAutomatically && !IsPlaying()) {
        Play();
    }
}

void ClipPlayer::OnDisable() {
    PlaybackComponent::OnDisable();
    // When only the component is switched off, the clip keeps its Time and goes on when it is
    // enabled again.
    if (!GetSceneObject()->ActiveInHierarchy()) {
        Stop();
    }
}

}  // namespace kelvos::engine
