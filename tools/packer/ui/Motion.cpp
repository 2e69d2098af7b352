/*
 * Turns the tween, clip and state lines below an object into components of its node. AddMotion
 * goes by kind: a tween becomes a component of its own, while clips gather in one ClipPlayer and
 * states in one Animator, both added after the loop. Clips and states share BuildClip, which gets
 * its keys from BuildTrack. MotionTargets::Collect is a separate walk over a whole tree of lines
 * that only gathers the names of faded and moved objects.
 */
#include "packer/ui/Motion.h"

#include "packer/ui/Line.h"
#include "packer/ui/Look.h"
#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::packer {

namespace {

using engine::PropertyBag;

// The three numbers that the engine wants for what is written with one or two.
Vec3 ToVector(const std::string& property, const std::vector<float>& numbers, const Line& line) {
    if (numbers.empty()) {
        line.Fail("a value is missing");
    }
    if (numbers.size() == 3) {
        return {numbers[0], numbers[1], numbers[2]};
    }
    // A single angle turns about z: `90` gives (0, 0, 90).
    if (property == "rotation") {
        return {0.0f, 0.0f, numbers.front()};
    }
    // One number serves for x and y, and z stays neutral: a scale of `2` gives (2, 2, 1), a
    // position of `4,8` gives (4, 8, 0).
    return {numbers.front(), numbers.back(), property == "scale" ? 1.0f : 0.0f};
}

PropertyBag BuildTween(const Line& line, Vec2 position) {
    static const std::map<std::string, std::string> TYPES = {
        {"alpha", "AlphaTween"}, {"position", "PositionTween"}, {"rotation", "RotationTween"}, {"scale", "ScaleTween"}};
    if (!TYPES.contains(line.name)) {
        line.Fail("a tween changes alpha, position, rotation or scale");
    }
    // An end that is left out falls back to the object's normal state, so `tween scale from=0`
    // grows from (0, 0, 1) to (1, 1, 1).
    const std::string rest = line.name == "alpha" || line.name == "scale" ? "1" : "0";
    const auto end = [&](std::string_view key) {
        const Vec3 value = ToVector(line.name, line.ParseNumbers(line.Value(key).value_or(rest)), line);
        // Position ends are written relative to the layout: `from=0,-20` on an object at (100, 50)
        // starts at (100, 30, 0).
        return line.name == "position" ? value + Vec3(position) : value;
    };
    // Both flags are read up front so that both are marked as understood. Inside the conditional
    // below, `pingpong` would go unread beside `loop` and be reported as a mistake.
    const bool loops = line.Flag("loop");
    const bool swings = line.Flag("pingpong");
    PropertyBag tween;
    tween.Set("type", TYPES.at(line.name)).Set("from", end("from")).Set("to", end("to"));
    tween.Set("duration", line.Number("time", 0.25f)).Set("linear", line.Flag("linear"));
    tween.Set("style", loops ? "Loop" : (swings ? "PingPong" : "Once")).Set("enabled", line.Flag("auto"));
    return tween;
}

const std::string& PropertyOf(const Line& track) {
    constexpr std::array<std::string_view, 6> PROPERTIES = {"position", "scale", "rotation",
                                                            "alpha",    "color", "active"};
    // The property has to be the first word. Passing this check also guarantees that `words` is
    // not empty, which BuildTrack relies on when it skips that word.
    if (track.kind != "track" || track.words.empty() || !Contains(PROPERTIES, track.words.front().key)) {
        track.Fail("expected `track Object position|scale|rotation|alpha|color|active time=value ...`");
    }
    return track.words.front().key;
}

PropertyBag BuildTrack(const Line& line, const Look& look) {
    const std::string& property = PropertyOf(line);
    const bool linear = line.Flag("linear");
    PropertyBag::Numbers times;
    PropertyBag::Numbers values;
    for (const Line::Word& key : std::span(line.words).subspan(1)) {
        // Skips `linear`, which the Flag call above has marked. That call must stay before the
        // loop, or the word would be taken for a malformed key.
        if (key.understood) {
            continue;
        }
        const std::optional<float> time = ParseFloat(key.key);
        if (!time || !key.value) {
            line.Fail(fmt::format("'{}' is not a key of the form time=value", key.key));
        }
        times.push_back(*time);
        if (property == "color") {
            const Color color = look.ParseColor(*key.value, line);
            // The values form one flat list, with four numbers per key for a colour and three for
            // other properties: two keys make 8 or 6 values.
            values.insert(values.end(), {color.r, color.g, color.b, color.a});
            continue;
        }
        const Vec3 value = ToVector(property, line.ParseNumbers(*key.value), line);
        values.insert(values.end(), {value.x, value.y, value.z});
    }
    PropertyBag track;
    // A dot stands for the object that owns the clip and becomes an empty path. Positions are
    // written to `offset`, and are not shifted by the layout position as those of a tween are.
    track.Set("path", line.name == "." ? "" : line.name).Set("property", property == "position" ? "offset" : property);
    track.Set("times", times).Set("values", values).Set("blend", linear ? "Linear" : "Smooth");
    return track;
}

PropertyBag BuildClip(const Line& line, const Look& look) {
    PropertyBag clip;
    clip.Set("name", line.name).Set("wrap", line.Flag("loop") ? "Loop" : "Default");
    // The length is set only when `time` is given, so a clip without it carries no `length` entry.
    if (line.Value("time")) {
        clip.Set("length", line.Number("time", 0.0f));
    }
    for (const Line& track : line.children) {
        clip.Add("tracks", BuildTrack(track, look));
    }
    return clip;
}

void AddState(const Line& line, const Look& look, PropertyBag& animator) {
    PropertyBag state;
    // The state line doubles as its clip: `loop`, `time` and the tracks below it are read by
    // BuildClip.
    state.Set("name", line.name).Set("clip", BuildClip(line, look));
    for (const std::string& behaviour : Text::SplitNonEmpty(line.Value("does").value_or(""), ",")) {
        state.Add("behaviours", PropertyBag().Set("type", behaviour));
    }
    animator.Add("states", state);
    if (const std::optional<std::string> next = line.Value("next")) {
        // This transition carries no `when` entry, unlike those built below.
        animator.Add("transitions", PropertyBag().Set("from", line.name).Set("to", *next));
    }
    // Each trigger is a way in of its own; the flags of `when` must all hold.
    const PropertyBag::Texts flags = Text::SplitNonEmpty(line.Value("when").value_or(""), ",");
    // Each source is combined with each trigger: `from=Idle,Run on=hit,fall when=alive` adds four
    // transitions to this state, each requiring `alive` and one trigger. An empty source leaves
    // `from` out of the transition.
    for (const std::string& from : Text::Split(line.Value("from").value_or(""), ',')) {
        for (const std::string& trigger : Text::Split(line.Value("on").value_or(""), ',')) {
            PropertyBag::Texts conditions = flags;
            if (!trigger.empty()) {
                conditions.push_back(trigger);
            }
            PropertyBag transition;
            transition.Set("to", line.name).Set("when", conditions);
            // With neither a trigger nor a flag there is no condition, and no transition is added,
            // even if `from` is given.
            if (!conditions.empty()) {
                animator.Add("transitions", from.empty() ? transition : transition.Set("from", from));
            }
        }
    }
}

}  // namespace

bool IsMotion(const Line& line) {
    return line.kind == "tween" || line.kind == "clip" || line.kind == "state";
}

void MotionTargets::Collect(const Line& owner) {
    for (const Line& child : owner.children) {
        if (!IsMotion(child)) {
            // Motion lines belong to the nearest object above them, so each object is visited as
            // the owner of its own children.
            Collect(child);
            continue;
        }
        if (child.kind == "tween" && child.name == "alpha") {
            faded.insert(owner.name);
        }
        for (const Line& track : child.children) {
            const std::string& target = track.name == "." ? owner.name : track.name;
            // PropertyOf throws on a malformed track, so such a mistake can already surface in
            // this walk, before a clip is built.
            if (PropertyOf(track) == "alpha") {
                faded.insert(target);
            } else if (PropertyOf(track) == "position") {
                moved.insert(target);
            }
        }
    }
}

void AddMotion(const Line& owner, Vec2 position, const Look& look, PropertyBag& node) {
    PropertyBag player;
    player.Set("type", "ClipPlayer").Set("playAutomatically", false);
    PropertyBag animator;
    animator.Set("type", "Animator");
    for (const Line& line : owner.children) {
        if (line.kind == "tween") {
            node.Add("components", BuildTween(line, position));
        } else if (line.kind == "state") {
            AddState(line, look, animator);
        } else if (line.kind == "clip") {
            player.Add("clips", BuildClip(line, look));
            if (line.Flag("auto")) {
                // If several clips say `auto`, the last one becomes the default.
                player.Set("playAutomatically", true).Set("default", line.name);
            }
        } else {
            continue;
        }
        // Has to follow the builders and the `auto` check, which mark the words they read. Other
        // children skip it through `continue`, because nothing here has read their words.
        line.RequireAllUnderstood();
    }
    // An object without clips gets no player, and likewise one without states no animator.
    if (player.Has("clips")) {
        node.Add("components", player);
    }
    if (animator.Has("states")) {
        node.Add("components", animator);
    }
}

}  // namespace kelvos::packer
