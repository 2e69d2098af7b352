#pragma once

#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/scene/ComponentSchedule.h"

namespace kelvos::engine {

class CloneMap;
class LoadContext;
class PropertyBag;

// The playhead of one clip of a ClipPlayer.
class ClipState final : public Object {
public:
    ClipState(std::string name, AnimationClip* clip);

    float Length() const;
    float NormalizedTime() const;
    void SetNormalizedTime(float value) { Time = value * Length(); }

    std::string Name;
    Ref<AnimationClip> Clip;
    float Time = 0.0f;     // Seconds; it keeps counting in a loop.
    float Speed = 1.0f;    // Negative plays backward.
    WrapMode Wrap;         // The clip's at first.
    bool Enabled = false;  // Whether it is playing.
};

// Plays named clips on its object, one at a time. A clip that plays once stops and rewinds at its end,
// leaving its last pose. Switching the object off stops everything.
//
// In a bundle: "ClipPlayer" with `clips`, `default` (a clip's name; the first when absent),
// `playAutomatically` (true when absent) and `wrap`.
class ClipPlayer final : public PlaybackComponent {
public:
    // Plays the default clip whenever the component starts running.
    bool PlayAutomatically = true;
    WrapMode Wrap = WrapMode::Default;

    // Replaces a clip of the same name. The first clip becomes the default.
    void AddClip(AnimationClip* clip, const std::string& name);
    // In the order of adding.
    std::vector<ClipState*> States() const { return ToPointers(states); }
    // Both null when there is no clip of that name.
    ClipState* State(std::string_view name) const;
    AnimationClip* GetClip(std::string_view name) const;
    int32_t ClipCount() const { return CountOf(states); }
    ClipState* DefaultState() const { return State(defaultName); }
    AnimationClip* DefaultClip() const { return GetClip(defaultName); }
    void SetDefaultClip(const std::string& name) { defaultName = name; }

    // Stops the other clips and plays this one from its present Time. False when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Plays when nothing else is playing any more. Gives the clip's state, or null.
    ClipState* PlayQueued(std::string_view name);
    // Stops and rewinds.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Poses the tree now, as the playing clips stand.
    void Sample();

    void Advance(float dt) override;
    void OnLoad(const PropertyBag& properties, LoadContext& context) override;
    void OnCloned(const CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    WrapMode WrapOf(const ClipState& state) const;
    void Begin(ClipState& state);
    void AdvanceState(ClipState& state, float dt);

    std::vector<Ref<ClipState>> states;
    std::string defaultName;
    std::vector<Ref<ClipState>> queue;
};

}  // namespace kelvos::engine
