#pragma once

#include "runtime/engine/animation/StateBehaviour.h"

namespace kelvos {

// Lets a prestige picture's animation take one of two turns: each time the state that carries it is entered, the
// machine's "PrestigeState" becomes 0 or 1, each as likely, for the transitions out of the state to choose by.
class PrestigeUIStateRandomizer final : public engine::StateBehaviour {
public:
    static constexpr const char* PARAMETER = "PrestigeState";

    static engine::EngineObject* Load(const engine::PropertyBag& properties, engine::LoadContext& context);

    void OnStateEnter(engine::Animator& animator, int32_t layer) override;
};

}  // namespace kelvos
