#pragma once

namespace kelvos {

class ShooterComponent;
class SmartEntity;

// What troops and turrets share once they have a target in range: starting and stepping the attack.
class AbstractAttackController : public Object {
protected:
    void UpdateShooter(SmartEntity* entity);
    virtual void OnBeforeAttack(SmartEntity*) {}

private:
    void TryStartAttack(SmartEntity* entity, ShooterComponent* shooter);
};

}  // namespace kelvos
