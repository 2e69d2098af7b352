#pragma once

#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

class AnimationClip;
class LoadContext;
class PropertyBag;
class StateBehaviour;

// The states and transitions of an Animator.
//
// In a bundle: "animator" with `layers`, or for a single layer with that layer's keys directly, and
// `restorePose`: whether leaving a state puts back the parts that its clip moved (right for units).
// A layer has `states` (the first is the initial one), `transitions` and `weight` (1; at 0 it shows nothing).
// A state has `name`, `clip` (optional; it holds its last pose unless it loops), `speed`, and optionally
// `behaviours` (see StateBehaviour), which run on each entry.
// A transition has `from` (absent for any other state), `to`, `when` and `exitTime`. `when` lists
// conditions that must all hold: "Show" (a trigger or a true boolean), "!Open", "Motivation == 3", also
// with !=, < and >. `exitTime` is the share of the clip that must have played; it is 1 without conditions.
class AnimatorController final : public EngineObject {
public:
    struct Condition {
        enum class Test { NotEqual, Equal, Less, Greater };

        std::string parameter;
        Test test = Test::NotEqual;
        float value = 0.0f;

        static Condition Parse(std::string_view text);
        bool HoldsFor(float actual) const;
    };

    struct Transition {
        static constexpr int32_t ANY_STATE = -1;

        int32_t from = ANY_STATE;
        int32_t to = 0;
        std::vector<Condition> conditions;
        float exitTime = 0.0f;
    };

    struct State {
        std::string name;
        Ref<AnimationClip> clip;
        float speed = 1.0f;
        std::vector<Ref<StateBehaviour>> behaviours;
    };

    struct Layer {
        std::vector<State> states;  // Never empty.
        std::vector<Transition> transitions;
        float weight = 1.0f;

        // -1 when there is none.
        int32_t IndexOfState(std::string_view name) const;
    };

    static EngineObject* Load(const PropertyBag& properties, LoadContext& context);

    std::vector<Layer> Layers;
    bool RestorePose = false;
};

}  // namespace kelvos::engine
