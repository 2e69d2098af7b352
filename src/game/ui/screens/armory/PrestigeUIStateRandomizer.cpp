/*
 * Loads without reading any properties, since the behaviour holds no state of its own, and draws
 * from a range whose upper bound, 2, is excluded.
 */
#include "game/ui/screens/armory/PrestigeUIStateRandomizer.h"

#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/io/Random.h"

namespace kelvos {

engine::EngineObject* PrestigeUIStateRandomizer::Load(const engine::PropertyBag&, engine::LoadContext&) {
    return New<PrestigeUIStateRandomizer>();
}

void PrestigeUIStateRandomizer::OnStateEnter(engine::Animator& animator, int32_t) {
    animator.SetInteger(PARAMETER, engine::Random::Range(0, 2));
}

}  // namespace kelvos
