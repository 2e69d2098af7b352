/*
 * Turns keyed tracks into poses and timed messages for a tree of scene objects. Load builds the
 * tracks; Sample finds the object of each one below the given root, evaluates the keys and hands
 * the value to the transform, the active flag or the components. A clip keeps no playhead, so one
 * clip can serve several players. The caller holds the elapsed time, passes it through WrapTime
 * for Sample, but gives it to SendEvents unwrapped.
 */
#include "runtime/engine/animation/AnimationClip.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/ComponentSchedule.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {

namespace {

// Default counts as not repeating here, like Once and ClampForever.
bool RepeatsForever(WrapMode mode) {
    return mode == WrapMode::Loop || mode == WrapMode::PingPong;
}

AnimationClip::Track LoadTrack(const PropertyBag& properties) {
    AnimationClip::Track track;
    track.path = properties.GetText("path");
    track.property = properties.GetText("property");
    track.blend = track.property == "active" ? KeyBlend::Step : properties.GetEnum("blend", KeyBlend::Linear);

    const PropertyBag::Numbers times = properties.GetNumbers("times");
    const PropertyBag::Numbers values = properties.GetNumbers("values");
    // Numbers per key: 3 times with 9 values give 3. Fewer values than times give 0, and the track
    // stays without keys.
    const size_t width = times.empty() ? 0 : values.size() / times.size();
    for (size_t i = 0; width > 0 && i < times.size(); i++) {
        const float* key = &values[i * width];
        // One number stands for all components; a colour without alpha is opaque.
        const Vec4 value = width == 1 ? Vec4(key[0], key[0], key[0], key[0])
                                      : Vec4(key[0], key[1], width > 2 ? key[2] : 0.0f, width > 3 ? key[3] : 1.0f);
        track.keys.push_back({times[i], value});
    }
    return track;
}

// Handles "position", "rotation" and "scale", whole or with an axis after a dot.
bool AnimatePose(SceneObject& target, std::string_view property, Vec3 value) {
    const size_t dot = property.find('.');
    const std::string_view part = property.substr(0, dot);
    const auto merged = [&](Vec3 current) {
        // The axis letter becomes an index: "position.y" ends in 'y', and 'y' - 'x' is 1. The
        // single number of such a track is in value.x; the other two axes keep what the object has
        // now.
        current[property.back() - 'x'] = value.x;
        return current;
    };
    const bool whole = dot == std::string_view::npos;
    if (part == "position") {
        target.SetLocalPosition(whole ? value : merged(target.LocalPosition()));
    } else if (part == "rotation") {
        target.SetLocalEulerAngles(whole ? value : merged(target.LocalEulerAngles()));
    } else if (part == "scale") {
        target.SetLocalScale(whole ? value : merged(target.LocalScale()));
    } else {
        return false;
    }
    return true;
}

void AnimateProperty(SceneObject& target, std::string_view property, Vec4 value) {
    if (AnimatePose(target, property, value.Xyz())) {
        return;
    }
    if (property == "active") {
        target.SetActive(value.x > 0.5f);
        return;
    }
    // The size is read anew each round, because OnAnimate is the components' own code and may
    // change the list. A name that is no pose and not "active" goes to all of them.
    for (size_t i = 0; i < target.Components().size(); i++) {
        target.Components()[i]->OnAnimate(property, value);
    }
}

}  // namespace

// Needs at least one key, which Sample checks. Before the first key its value holds, after the
// last key that one's.
Vec4 AnimationClip::Track::Evaluate(float time) const {
    size_t next = 0;
    // Stops at the first key later than `time`. With keys at 0, 1, 1 and 2, time 1 picks the
    // second key at 1 and the one at 2, so of two equal times the later entry wins and the
    // division below never meets a zero span.
    while (next < keys.size() && keys[next].time <= time) {
        next++;
    }
    if (next == 0) {
        return keys.front().value;
    }
    const Key& before = keys[next - 1];
    if (next == keys.size() || blend == KeyBlend::Step) {
        return before.value;
    }
    const float t = (time - before.time) / (keys[next].time - before.time);
    // Smooth eases in and out: a quarter of the way, t = 0.25, becomes 0.0625 * 2.5 = 0.15625.
    return Lerp(before.value, keys[next].value, blend == KeyBlend::Smooth ? t * t * (3.0f - 2.0f * t) : t);
}

// A path is tried first, then a name at any depth. Null if neither fits, and Sample then skips the
// track.
SceneObject* AnimationClip::Track::FindTarget(SceneObject& root) const {
    SceneObject* target = path == "." ? &root : root.FindChild(path);
    return target ? target : root.FindDescendant(path);
}

EngineObject* AnimationClip::Load(const PropertyBag& properties, LoadContext&) {
    AnimationClip* clip = New<AnimationClip>();
    float lastTime = 0.0f;
    for (const PropertyBag& description : properties.GetBags("tracks")) {
        Track track = LoadTrack(description);
        if (!track.keys.empty()) {
            lastTime = std::max(lastTime, track.keys.back().time);
            clip->Tracks.push_back(std::move(track));
        }
    }
    for (const PropertyBag& event : properties.GetBags("events")) {
        clip->Events.push_back({event.GetFloat("time"), event.GetText("message")});
        // Events count towards the default length too: with the last key at 1.5 and an event at 2,
        // it is 2.
        lastTime = std::max(lastTime, clip->Events.back().time);
    }
    clip->Length = properties.GetFloat("length", lastTime);
    clip->Wrap = properties.GetEnum("wrap", WrapMode::Default);
    return clip;
}

AnimationClip* AnimationClip::Clone() const {
    return New<AnimationClip>(*this);
}

void AnimationClip::Sample(SceneObject& root, float time) const {
    // In order, so of two tracks for the same property the later one wins.
    for (const Track& track : Tracks) {
        SceneObject* target = track.keys.empty() ? nullptr : track.FindTarget(root);
        if (target) {
            AnimateProperty(*target, track.property, track.Evaluate(time));
        }
    }
}

float AnimationClip::WrapTime(float elapsed, WrapMode mode) const {
    // A clip without length ends here as well, before the period could become a zero divisor.
    if (Length <= 0.0f || !RepeatsForever(mode)) {
        return Clamp(elapsed, 0.0f, Length);
    }
    const float period = mode == WrapMode::PingPong ? 2.0f * Length : Length;
    // With Length 2 and PingPong the period is 4: elapsed 5 leaves 1, on the way out; elapsed 7
    // leaves 3, which is past the end and is mirrored to 1.
    const float within = elapsed - std::floor(elapsed / period) * period;
    return within <= Length ? within : period - within;
}

void AnimationClip::SendEvents(SceneObject& root, float from, float to, WrapMode mode) const {
    for (const Event& event : Events) {
        // An event set after the end is sent at the end.
        float moment = std::min(event.time, Length);
        if (RepeatsForever(mode) && Length > 0.0f) {
            // Its first turn at or after `from`. However long the step, it is sent once.
            const float period = mode == WrapMode::PingPong ? 2.0f * Length : Length;
            // In a loop of length 2, an event at 0.5 and a step from 4.25 give ceil(3.75 / 2) = 2
            // turns, so the moment is 4.5. With PingPong the period covers both ways, and the
            // event is sent only on the way out.
            moment += std::max(std::ceil((from - moment) / period), 0.0f) * period;
        }
        // The playhead may stop at the end, so an event there cannot wait for a next step: with
        // Length 1, a step from 0.9 to 1 sends it and one from 1 to 1.1 does not. A clip of length
        // 0 keeps the usual rule, as `from < moment` would fail when starting at 0.
        const bool atFinalEnd = !RepeatsForever(mode) && moment == Length && Length > 0.0f;
        const bool passed = atFinalEnd ? from < moment && moment <= to : from <= moment && moment < to;
        if (!passed) {
            continue;
        }
        for (Component* component : ToPointers(root.Components())) {
            CallGuarded("an animation event", [&] { component->OnAnimationEvent(event.message); });
        }
    }
}

}  // namespace kelvos::engine
