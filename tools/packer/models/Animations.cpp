/*
 * Turns the YAML description of animations into property bags, either for a ClipPlayer with named
 * clips or for an Animator with layers of states. Both paths meet in ClipBag, which builds a clip
 * from its tracks and events; an Animator state is itself read as such a clip. ReadKeys gives key
 * times as shares of the clip, and its callers multiply them by the length, so a new length
 * stretches tracks and events alike.
 */
#include "packer/models/Animations.h"

#include "packer/YamlValue.h"
#include "runtime/engine/animation/AnimationClip.h"

namespace kelvos::packer {

namespace {

using engine::PropertyBag;

// A list's values are spread evenly over the clip; a map's keys are shares of its length.
std::vector<std::pair<float, YamlValue>> ReadKeys(const YamlValue& keys) {
    std::vector<std::pair<float, YamlValue>> result;
    if (keys.IsMap()) {
        for (const auto& [share, value] : keys.Members()) {
            // The key is wrapped in a scalar so that Number can read it, with the map's place for
            // its errors. Keys stay in written order and are not sorted.
            result.emplace_back(YamlValue::Scalar(share, keys.Place()).Number(), value);
        }
        return result;
    }
    const std::vector<YamlValue> values = keys.OneOrMany();
    for (const YamlValue& value : values) {
        // Three values get the shares 0, 0.5 and 1. The max keeps a lone value from dividing by
        // zero and puts it at 0.
        result.emplace_back(static_cast<float>(result.size()) / static_cast<float>(std::max(CountOf(values) - 1, 1)),
                            value);
    }
    return result;
}

PropertyBag TrackBag(const std::string& target, const YamlValue& keys, const YamlValue& clip,
                     const ObjectCheck& hasObject) {
    const size_t space = target.find(' ');
    const std::string path = space == std::string::npos ? "" : target.substr(0, space);
    // In "arm scale" the path is "arm" and the property "scale". Without a space, npos + 1 wraps
    // to 0, so the whole target is the property and the path stays empty, which skips the object
    // check.
    const std::string property = target.substr(space + 1);
    if (!path.empty() && !hasObject(path)) {
        keys.Fail(fmt::format("there is no object '{}' to animate", path));
    }
    PropertyBag::Numbers times;
    PropertyBag::Numbers values;
    for (const auto& [share, value] : ReadKeys(keys)) {
        times.push_back(share * clip["length"].Number(1));
        if (Text::ToLower(property).ends_with("color")) {
            const Color color = value.AsColor();
            Append(values, std::array{color.r, color.g, color.b, color.a});
        } else {
            Append(values, value.Numbers());
        }
    }
    // The empty test must come first, since a remainder by zero is undefined.
    if (times.empty() || values.size() % times.size() != 0) {
        keys.Fail("a track needs keys with equally many numbers");
    }
    PropertyBag track;
    track.Set("path", path).Set("property", property).Set("times", times).Set("values", values);
    track.Set("blend", clip["blend"].Text("Linear"));
    return track;
}

PropertyBag ClipBag(const std::string& name, const YamlValue& clip, const ObjectCheck& hasObject) {
    PropertyBag bag;
    bag.Set("name", name).Set("length", clip["length"].Number(1));
    bag.Set("wrap", ToString(clip["loop"].Flag() ? engine::WrapMode::Loop : engine::WrapMode::Once));
    for (const auto& [target, keys] : clip["tracks"].Members()) {
        bag.Add("tracks", TrackBag(target, keys, clip, hasObject));
    }
    for (const auto& [share, message] : ReadKeys(clip["events"])) {
        bag.Add("events", PropertyBag().Set("time", share * clip["length"].Number(1)).Set("message", message.Text()));
    }
    return bag;
}

PropertyBag LayerBag(const YamlValue& states, const ObjectCheck& hasObject) {
    PropertyBag layer;
    for (const auto& [name, state] : states.Members()) {
        state.AllowOnly({"length", "loop", "blend", "tracks", "events", "when", "then"});
        layer.Add("states", PropertyBag().Set("name", name).Set("clip", ClipBag(name, state, hasObject)));
        // Each condition becomes a transition of its own, without a "from"; the one made for
        // `then` has a "from" and no condition.
        for (const YamlValue& condition : state["when"].OneOrMany()) {
            layer.Add("transitions", PropertyBag().Set("to", name).Set("when", condition.Text()));
        }
        if (const YamlValue& next = state["then"]) {
            // The target is sought among all states of this layer, so it may be written further
            // down, but a state in another layer is not found.
            if (!states.Has(next.Text())) {
                next.Fail(fmt::format("there is no state '{}'", next.Text()));
            }
            layer.Add("transitions", PropertyBag().Set("from", name).Set("to", next.Text()));
        }
    }
    return layer;
}

}  // namespace

engine::PropertyBag ClipPlayerBag(const YamlValue& clips, const ObjectCheck& hasObject) {
    PropertyBag player;
    player.Set("type", "ClipPlayer").Set("playAutomatically", false);
    for (const auto& [name, clip] : clips.Members()) {
        clip.AllowOnly({"length", "loop", "blend", "tracks", "events", "autoplay"});
        player.Add("clips", ClipBag(name, clip, hasObject));
        if (clip["autoplay"].Flag()) {
            player.Set("playAutomatically", true).Set("default", name);
        }
    }
    return player;
}

engine::PropertyBag AnimatorBag(const YamlValue& animator, const ObjectCheck& hasObject) {
    animator.AllowOnly({"states", "layers", "restorePose"});
    PropertyBag bag;
    bag.Set("type", "Animator").Set("restorePose", animator["restorePose"].Flag());
    // `layers` is used when both keys are written, and Required fails when neither is. OneOrMany
    // turns a single map of states into one layer.
    for (const YamlValue& states :
         (animator["layers"] ? animator["layers"] : animator.Required("states")).OneOrMany()) {
        bag.Add("layers", LayerBag(states, hasObject));
    }
    return bag;
}

}  // namespace kelvos::packer
