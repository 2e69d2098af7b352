/*
 * Builds an Animator's controller from bundle data: layers, their states and the transitions
 * between them. Load reads each layer through LoadAnimatorLayer, which loads the states first and
 * the transitions after them, because a transition is stored with state indices that are looked up
 * by name. Conditions arrive as short texts that Condition::Parse splits into parameter, test and
 * number, and HoldsFor later checks them against a parameter's value. A transition to or from an
 * unknown state throws.
 */
#include "runtime/engine/animation/AnimatorController.h"

#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/animation/StateBehaviour.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::engine {

namespace {

AnimatorController::State LoadAnimatorState(const PropertyBag& properties, LoadContext& context) {
    AnimatorController::State state = {
        .name = properties.GetText("name"),
        .clip = context.GetAsset<AnimationClip>(properties, "clip", "clip"),
        .speed = properties.GetFloat("speed", 1.0f),
    };
    // One of an unknown type is left out with a warning.
    for (const PropertyBag& behaviour : properties.GetBags("behaviours")) {
        if (auto* made = Cast<StateBehaviour>(context.Build(behaviour.GetText("type"), behaviour))) {
            state.behaviours.emplace_back(made);
        }
    }
    return state;
}

void AddTransitions(AnimatorController::Layer& layer, const PropertyBag& properties) {
    AnimatorController::Transition transition;
    for (const std::string& condition : properties.GetTexts("when")) {
        transition.conditions.push_back(AnimatorController::Condition::Parse(condition));
    }
    // Without conditions the clip has to play through once; otherwise such a transition would fire
    // as soon as its state was entered.
    transition.exitTime = properties.GetFloat("exitTime", transition.conditions.empty() ? 1.0f : 0.0f);

    const auto indexOf = [&layer](const std::string& name) {
        const int32_t index = layer.IndexOfState(name);
        if (index < 0) {
            throw std::runtime_error("A transition names the unknown state '" + name + "'");
        }
        return index;
    };
    transition.to = indexOf(properties.GetText("to"));
    const PropertyBag::Texts sources = properties.GetTexts("from");
    // With no sources `from` keeps ANY_STATE. Otherwise each source gets its own copy, so two
    // names in `from` add two transitions that share `to`, conditions and exit time.
    if (sources.empty()) {
        layer.transitions.push_back(transition);
    }
    for (const std::string& source : sources) {
        transition.from = indexOf(source);
        layer.transitions.push_back(transition);
    }
}

AnimatorController::Layer LoadAnimatorLayer(const PropertyBag& properties, LoadContext& context) {
    AnimatorController::Layer layer;
    layer.weight = properties.GetFloat("weight", 1.0f);
    for (const PropertyBag& state : properties.GetBags("states")) {
        layer.states.push_back(LoadAnimatorState(state, context));
    }
    // Keeps the rule that a layer has at least one state, so that index 0 is valid as the initial
    // state.
    if (layer.states.empty()) {
        layer.states.push_back({.name = "Idle"});
    }
    for (const PropertyBag& transition : properties.GetBags("transitions")) {
        AddTransitions(layer, transition);
    }
    return layer;
}

}  // namespace

AnimatorController::Condition AnimatorController::Condition::Parse(std::string_view text) {
    static constexpr std::pair<std::string_view, Test> OPERATORS[] = {
        {"==", Test::Equal},
        {"!=", Test::NotEqual},
        {"<", Test::Less},
        {">", Test::Greater},
    };
    // The operators are looked for before the leading '!', which only negates a text without any
    // of them. "Motivation == 3" splits at 11 into "Motivation", Equal and 3. A right side that is
    // no number counts as 0.
    for (const auto& [symbol, operatorTest] : OPERATORS) {
        if (const size_t at = text.find(symbol); at != std::string_view::npos) {
            return {Text::Trim(text.substr(0, at)), operatorTest,
                    ParseFloat(text.substr(at + symbol.size())).value_or(0.0f)};
        }
    }
    // "!Open" becomes Open == 0, and a bare "Show" below becomes Show != 0, which suits booleans
    // and triggers since both are stored as integers.
    if (text.starts_with('!')) {
        return {Text::Trim(text.substr(1)), Test::Equal, 0.0f};
    }
    return {Text::Trim(text), Test::NotEqual, 0.0f};
}

bool AnimatorController::Condition::HoldsFor(float actual) const {
    switch (test) {
        case Test::Equal:
            return actual == value;
        case Test::NotEqual:
            return actual != value;
        case Test::Less:
            return actual < value;
        case Test::Greater:
            return actual > value;
    }
    return false;
}

// Of several states with the same name the first is found.
int32_t AnimatorController::Layer::IndexOfState(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &State::name);
    return found == states.end() ? -1 : static_cast<int32_t>(found - states.begin());
}

EngineObject* AnimatorController::Load(const PropertyBag& properties, LoadContext& context) {
    AnimatorController* controller = New<AnimatorController>();
    controller->RestorePose = properties.GetBool("restorePose");
    for (const PropertyBag& layer : properties.GetBags("layers")) {
        controller->Layers.push_back(LoadAnimatorLayer(layer, context));
    }
    // The shorthand for a single layer: the controller's own bag is read as that layer. Layers
    // therefore has at least one entry after loading, even from an empty bag.
    if (controller->Layers.empty()) {
        controller->Layers.push_back(LoadAnimatorLayer(properties, context));
    }
    return controller;
}

}  // namespace kelvos::engine
