#pragma once

#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class Bullet;
class LandingTakeOffEffectAnim;
class ShadowAnim;
class SpecialAttack;
class SpecialAttackTypeVO;
class ViewFader;

// The ship of a special attack as it is shown, with its shadow, its landing effects and the object
// that it drops. It runs on view time, and the battle goes the same whether or not it ever appears.
class SpecialAttackView final : public Object {
public:
    // The angles are degrees.
    SpecialAttackView(SpecialAttack* attack, int32_t roll, int32_t heading, float speed);

    void SetSpeed(float newSpeed);
    // Takes the muzzles in turn, beginning with the second; null while there is no ship.
    engine::SceneObject* GetGunLocator();
    void ReleaseDropoff(Bullet* bullet);
    void LandDropoff();
    void Destroy();

    Ref<engine::SceneObject> StarshipSceneObject;
    Ref<engine::SceneObject> StarshipDetachableSceneObject;

private:
    void LoadShip();
    void OnShipLoaded(engine::SceneObject* ship);
    void OrientShip();
    void LoadEffects();
    void OnDropoffLoaded(engine::SceneObject* dropoff);
    void PlayDropoffShadow(const std::string& clip);
    void ScheduleLanding();
    void OnLanding();
    void OnTakeOff();
    void FadeOutDropoff();
    void After(float seconds, Delegate<void(uint32_t, const Cookie&)> callback);

    Weak<SpecialAttack> attack;
    Ref<SpecialAttackTypeVO> type;
    Vec3 targetWorldPos;
    int32_t roll;
    int32_t heading;
    float speed;

    AssetHandle handle{};
    AssetHandle attachmentHandle{};
    std::vector<Ref<engine::SceneObject>> gunLocators;
    size_t shotIndex = 0;
    Ref<ShadowAnim> shadowAnimator;
    Ref<ShadowAnim> detachableObjectShadowAnimator;
    Ref<LandingTakeOffEffectAnim> effectAnimator;
    Ref<ViewFader> dropoffFader;
    std::vector<uint32_t> viewTimers;
};

}  // namespace kelvos
