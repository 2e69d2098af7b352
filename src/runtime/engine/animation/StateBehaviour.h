#pragma once

#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

class Animator;

// What a state of an animator does each time it is entered, besides playing its clip, such as setting a parameter
// that the state's transitions read.
//
// In a bundle: a state's `behaviours`, each a bag whose `type` is an asset type that the game has registered.
class StateBehaviour : public EngineObject {
public:
    virtual void OnStateEnter(Animator& animator, int32_t layer) = 0;
};

}  // namespace kelvos::engine
