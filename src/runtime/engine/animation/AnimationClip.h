#pragma once

#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

class LoadContext;
class PropertyBag;
class SceneObject;

// What happens at the end of a clip. Default leaves it to the player, and means Once there.
KELVOS_ENUM(WrapMode, Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8);

KELVOS_ENUM(KeyBlend, Linear, Smooth, Step);

// Values over time for the objects below a root, and messages at given times.
//
// In a bundle: "clip" with `name`, `length` (by default the last key's time), `wrap` (a WrapMode),
// `events` (bags with `time` and `message`) and `tracks`, bags with:
//   `path`      the object, as a path from the animated root or a name below it; empty for the root
//   `property`  "position", "rotation" (Euler degrees, so 0 to 360 is a full turn), "scale", "active",
//               one axis such as "position.y", or a name for Component::OnAnimate ("alpha", "color", "emit")
//   `times`     seconds, rising
//   `values`    1 to 4 numbers per key, flat; one number serves all three axes of "scale"
//   `blend`     a KeyBlend; "active" always steps
class AnimationClip final : public EngineObject {
public:
    struct Key {
        float time = 0.0f;
        Vec4 value;
    };

    struct Track {
        std::string path;
        std::string property;
        KeyBlend blend = KeyBlend::Linear;
        std::vector<Key> keys;

        Vec4 Evaluate(float time) const;
        SceneObject* FindTarget(SceneObject& root) const;
    };

    struct Event {
        float time = 0.0f;
        std::string message;
    };

    AnimationClip() = default;
    AnimationClip(const AnimationClip&) = default;

    static EngineObject* Load(const PropertyBag& properties, LoadContext& context);
    AnimationClip* Clone() const;

    // Poses the tree as it is `time` seconds into the clip.
    void Sample(SceneObject& root, float time) const;
    // Where in the clip a playhead is that has run for `elapsed` seconds.
    float WrapTime(float elapsed, WrapMode mode) const;
    // Sends the components of `root` the events that the playhead passed, `from` included and `to`
    // excluded; the very end of a clip that does not repeat is included.
    void SendEvents(SceneObject& root, float from, float to, WrapMode mode) const;

    float Length = 0.0f;
    WrapMode Wrap = WrapMode::Default;
    std::vector<Track> Tracks;
    std::vector<Event> Events;
};

}  // namespace kelvos::engine
