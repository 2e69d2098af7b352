namespace kelvos {

LandingTakeOffEffectAnim::LandingTakeOffEffectAnim(engine::SceneObject* shipModel)
    : ShipCenterOfMass(WorldViewUtils::FindMarker(shipModel, ShadowAnim::CENTER_OF_MASS)) {}

void LandingTakeOffEffectAnim::OnViewFrameTime(float) {
    ShadowAnim::PlaceUnder(ShipCenterOfMass, LandingEffect, EFFECT_POS_Y);
    ShadowAnim::PlaceUnder(ShipCenterOfMass, TakeOffEffect, EFFECT_POS_Y);
}

}  // namespace kelvos
