#pragma once

#include "game/core/entities/SystemBase.h"

namespace kelvos {

struct KobitNode;
class SmartEntity;
class TransportComponent;

// Walks each worker to a spot at its job, lets it work there a while, and sends it on.
class KobitSystem final : public ViewSystemBase {
public:
    void Update(float dt) override;

private:
    static void UpdateWorker(KobitNode* node, SmartEntity* hut, float dt);
};

// Moves, turns and animates the models of walking units.
class EntityRenderSystem final : public ViewSystemBase {
public:
    void Update(float dt) override;
};

// Turns the shown turret heads smoothly after their aim.
class TrackingRenderSystem final : public ViewSystemBase {
public:
    void Update(float dt) override;
};

// Flies troop transports along their splines, with a shadow that fades as they climb.
class TransportSystem final : public ViewSystemBase {
public:
    void Update(float dt) override;

private:
    static constexpr float SCALE_FACTOR = 30.0f;
    static constexpr float FADE_FACTOR = 15.0f;

    static void PlaceShadow(TransportComponent* transport, const Vec3& position, const Quat& rotation);
};

}  // namespace kelvos
