/*
 * Every view frame, moves the landing and take-off effects under the ship's centre of mass, a
 * marker that the constructor looks up once in the ship model.
 */
#include "game/views/world/life/LandingTakeOffEffectAnim.h"

#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/life/ShadowAnim.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

LandingTakeOffEffectAnim::LandingTakeOffEffectAnim(engine::SceneObject* shipModel)
    : ShipCenterOfMass(WorldViewUtils::FindMarker(shipModel, ShadowAnim::CENTER_OF_MASS)) {}

void LandingTakeOffEffectAnim::OnViewFrameTime(float) {
    ShadowAnim::PlaceUnder(ShipCenterOfMass, LandingEffect, EFFECT_POS_Y);
    ShadowAnim::PlaceUnder(ShipCenterOfMass, TakeOffEffect, EFFECT_POS_Y);
}

}  // namespace kelvos
