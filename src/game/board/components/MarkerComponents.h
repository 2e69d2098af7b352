#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

// Components without data: having one says what the entity is, and puts it on a node list.

class ArmoryComponent final : public ComponentBase {};
class BarracksComponent final : public ComponentBase {};
class CantinaComponent final : public ComponentBase {};
class ClearableComponent final : public ComponentBase {};
class DefenseLabComponent final : public ComponentBase {};
class FactoryComponent final : public ComponentBase {};
class FleetCommandComponent final : public ComponentBase {};
class HousingComponent final : public ComponentBase {};
class HQComponent final : public ComponentBase {};
class KobitHutComponent final : public ComponentBase {};
class NavigationCenterComponent final : public ComponentBase {};
class OffenseLabComponent final : public ComponentBase {};
class ScoutTowerComponent final : public ComponentBase {};
class SquadBuildingComponent final : public ComponentBase {};
class StarportComponent final : public ComponentBase {};
class TacticalCommandComponent final : public ComponentBase {};
class TurretBuildingComponent final : public ComponentBase {};
class WallComponent final : public ComponentBase {};

// A building of the player's own home base, where contracts run.
class SupportComponent final : public ComponentBase {};

// A troop of the attacking team; its opposite is DefenderComponent.
class AttackerComponent final : public ComponentBase {};

// A troop whose shots damage.
class KillerComponent final : public ComponentBase {};

// A troop whose shots heal.
class HealerComponent final : public ComponentBase {};

// An entity that a team-switch buff has turned. The mark stays after it has switched back.
class CorruptionComponent final : public ComponentBase {};

}  // namespace kelvos
