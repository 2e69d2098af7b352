/*
 * Turns generator points into dome size and border health, marks a dome on the board as a flag
 * stamp, answers who is under a dome, and drives the dome effects. Before a battle,
 * PrepareShieldsForBattle sets the radii and gives the border cells their obstacle; the stamps
 * must lie on the board items by then. When a border falls, ShieldBorderKilled lays a stamp
 * without the dome and sends ShieldBorderDestroyed, which comes back through OnEvent to play the
 * collapse. The position tests read place and radius from the generator's components, not from the
 * stamps.
 */
#include "game/combat/damage/ShieldController.h"

#include "game/board/BuildingController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/SizeComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/CellFlags.h"
#include "game/board/grid/FlagStamp.h"
#include "game/combat/damage/Bullet.h"
#include "game/combat/targeting/Target.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/entities/NodeList.h"
#include "game/core/scene/SceneUtils.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/Units.h"
#include "game/player/GameConstants.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/world/WorldController.h"
#include "game/views/fx/audio/AudioManager.h"
#include "game/views/fx/effects/ShieldEffects.h"
#include "game/views/world/EntityViewParams.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// An entry that is not a number becomes 0 instead of being dropped, since the point count is the
// index into the table: "0 3 x 5" gives 0, 3, 0, 5, and 3 points still find 5.
std::vector<int32_t> ParsePointTable(const std::string& text) {
    std::vector<int32_t> table;
    for (const std::string& entry : Text::SplitNonEmpty(text, " ")) {
        table.push_back(ParseInt(entry).value_or(0));
    }
    return table;
}

// With the table 0, 4, 6, a request for 5 points gives 6 and one for -1 gives 0, each with an
// error in the log. An empty table gives 0, as it has no last index to clamp to.
int32_t LookUpPoints(const std::vector<int32_t>& table, int32_t points, const char* tableName) {
    if (points >= 0 && points < CountOf(table)) {
        return table[points];
    }
    Service::Logger->ErrorFormat("{0} has no entry for {1} points", tableName, points);
    return table.empty() ? 0 : table[Clamp(points, 0, CountOf(table) - 1)];
}

const NodeList<ShieldGeneratorNode>& ShieldGeneratorNodes() {
    return *Service::EntityController->GetNodeList<ShieldGeneratorNode>();
}

// The result is squared, so callers compare it with RadiusSquared and not with the radius.
int32_t SquaredDistanceToGenerator(int32_t x, int32_t z, const SmartEntity* generator) {
    return GameUtils::SquaredDistance(generator->TransformComp->CenterGridX(), generator->TransformComp->CenterGridZ(),
                                      x, z);
}

// A cookie without a SmartEntity gives false, so callers need no test of their own for it.
bool IsShieldGeneratorCookie(const Cookie& cookie) {
    const SmartEntity* building = cookie.TryAs<SmartEntity>();
    return building && building->ShieldGeneratorComp;
}

}  // namespace

// The tables are parsed once, here, so both constants must hold their values before the controller
// is made.
ShieldController::ShieldController()
    : PointsToRange(ParsePointTable(GameConstants::SHIELD_RANGE_PER_POINT)),
      PointsToHealth(ParsePointTable(GameConstants::SHIELD_HEALTH_PER_POINT)) {
    Service::ShieldController = this;
    Service::EventManager->RegisterObserver(
        this,
        {EventId::WorldLoadComplete, EventId::BuildingSelected, EventId::BuildingReplaced, EventId::BuildingViewReady,
         EventId::BuildingDeselected, EventId::EntityHit, EventId::ShieldBorderDestroyed});
}

int32_t ShieldController::GetRangeForPoints(int32_t rangePoints) const {
    return LookUpPoints(PointsToRange, rangePoints, "SHIELD_RANGE_PER_POINT");
}

int32_t ShieldController::GetHealthForPoints(int32_t healthPoints) const {
    return LookUpPoints(PointsToHealth, healthPoints, "SHIELD_HEALTH_PER_POINT");
}

void ShieldController::PrepareShieldsForBattle() {
    // Old obstacles go first, from the whole board, because the loop below adds obstacles and
    // takes none away.
    Service::BoardController->Board->TraverseAllCells(&BoardCell::ClearObstacles);
    for (const ShieldGeneratorNode* node : ShieldGeneratorNodes()) {
        // The radius is set before UpdateShieldScale, which is handed the generator and no size.
        node->ShieldGenComp->SetCurrentRadius(GetRangeForPoints(node->ShieldGenComp->PointsRange));
        SetShieldBorderEntities(node->Owner());
        Service::ShieldEffects->UpdateShieldScale(node->Owner());
    }
    Service::ShieldEffects->PlayAllEffects(false);
}

// Reads the border from the stamp already on the generator's board item, not from the current
// radius, so a stamp without SHIELD_BORDER cells adds no obstacles. Right and Bottom are
// exclusive. A stamp near the board's edge can reach past it, hence the test for a null cell.
void ShieldController::SetShieldBorderEntities(SmartEntity* generator) {
    const FlagStamp* stamp = generator->BoardItemComp->BoardItem->FlagStamp;
    if (!stamp) {
        return;
    }
    for (int32_t x = stamp->X; x < stamp->Right(); ++x) {
        for (int32_t z = stamp->Z; z < stamp->Bottom(); ++z) {
            BoardCell* cell = Service::BoardController->Board->GetCellAt(x, z);
            if (cell && (stamp->GetFlagsForCell(x, z) & CellFlags::SHIELD_BORDER) != 0) {
                cell->AddObstacle(generator->ShieldGeneratorComp->ShieldBorderEntity);
            }
        }
    }
}

FlagStamp* ShieldController::CreateFlagStampForShield(const ShieldGeneratorComponent* shield, const SizeComponent* size,
                                                      int32_t walkableGap) const {
    // The disc, with a free cell all round for the stroke to look at.
    const int32_t radius = shield->CurrentRadius();
    // A radius of 5 gives a stamp 13 cells wide: 5 on each side of the middle one, and a free cell
    // at either edge.
    auto* stamp = New<FlagStamp>(2 * radius + 3, 2 * radius + 3, CellFlags::NONE, true);
    // A building 4 wide with a walkable gap of 1 asks for 4 - 1 + 2 = 5 protected cells: its solid
    // part and one cell on either side.
    stamp->SetFlagsInRectCenter(size->Width - walkableGap + 2, size->Depth - walkableGap + 2,
                                CellFlags::SPAWN_PROTECTED);
    stamp->FillCircle(radius + 1, CellFlags::SHIELD_SPAWN_PROTECTED, true);
    // The hull is stroked round the cells that carry SHIELD_SPAWN_PROTECTED, so the disc has to be
    // filled first. At radius 0 no border is marked, and SetShieldBorderEntities then finds no
    // cell to block.
    if (radius > 0) {
        stamp->StrokeHull(CellFlags::SHIELD_BORDER, CellFlags::SHIELD_SPAWN_PROTECTED);
    }
    return stamp;
}

// Swaps the generator's stamp for one with the dome or, when shieldUp is false, for that of a
// plain building. A generator that is not on the board is left as it is.
void ShieldController::RecalculateFlagStampsForShieldBorder(SmartEntity* generator, bool shieldUp) {
    BoardItem* item = generator->BoardItemComp ? generator->BoardItemComp->BoardItem.Get() : nullptr;
    if (!item || !item->CurrentCell) {
        return;
    }
    const WorldController* world = Service::WorldController;
    SizeComponent* size = generator->SizeComp;
    const int32_t gap = world->CalculateWalkableGap(size);
    FlagStamp* stamp = shieldUp ? CreateFlagStampForShield(generator->ShieldGeneratorComp, size, gap)
                                : world->CreateFlagStamp(nullptr, nullptr, size, gap);
    world->AddUnWalkableUnDestructibleFlags(stamp, size, gap, false);
    // The middle is that of the solid part, without the gap: at board x 10, with width 4 and gap
    // 1, it is 10 + 3 / 2 = 11.
    stamp->CenterTo(item->BoardX() + (item->Width() - gap) / 2, item->BoardZ() + (item->Depth() - gap) / 2);

    // The old stamp must come off the board before the pointer is overwritten, as the item would
    // then no longer know which stamp to remove.
    if (item->FlagStamp) {
        item->CurrentBoard->RemoveFlagStamp(item->FlagStamp);
    }
    item->FlagStamp = stamp;
    item->CurrentBoard->AddFlagStamp(stamp);
}

void ShieldController::ShieldBorderKilled(SmartEntity* border) {
    if (!border || !border->ShieldBorderComp) {
        return;
    }
    // The stamp is changed before the event goes out, so observers find the board without the
    // dome.
    RecalculateFlagStampsForShieldBorder(border->ShieldBorderComp->ShieldGeneratorEntity, false);
    Service::EventManager->SendEvent(EventId::ShieldBorderDestroyed, border->ShieldBorderComp);
}

// A cell right on the edge is covered, since the distance may equal RadiusSquared. Of two domes at
// the same distance the one earlier in the node list wins, because it takes a strictly smaller
// distance to replace it. A generator whose border is dead covers nothing here, even while the
// building stands.
ShieldGeneratorComponent* ShieldController::GetActiveShieldAffectingBoardPos(int32_t boardX, int32_t boardZ) const {
    ShieldGeneratorComponent* nearest = nullptr;
    int32_t nearestDistance = std::numeric_limits<int32_t>::max();
    for (const ShieldGeneratorNode* node : ShieldGeneratorNodes()) {
        ShieldGeneratorComponent* shield = node->ShieldGenComp;
        if (GameUtils::IsEntityDead(node->Owner()) || GameUtils::IsEntityDead(shield->ShieldBorderEntity)) {
            continue;
        }
        const int32_t distance = SquaredDistanceToGenerator(boardX, boardZ, node->Owner());
        if (distance <= shield->RadiusSquared && distance < nearestDistance) {
            nearest = shield;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Tests distance alone. Whether the generator or its border still lives is left to the caller,
// unlike in GetActiveShieldAffectingBoardPos.
bool ShieldController::IsPositionUnderShield(int32_t boardX, int32_t boardZ, const SmartEntity* generator) const {
    return generator->ShieldGeneratorComp &&
           SquaredDistanceToGenerator(boardX, boardZ, generator) <= generator->ShieldGeneratorComp->RadiusSquared;
}

// The dome is treated as a sphere: its three radii are equal, and its middle lies over the
// generator at the default target height. The intersection is zeroed first, so it has a defined
// value when the method returns early or stops at a radius of 0.
bool ShieldController::GetRayShieldIntersection(const Vec3& rayPos, const Vec3& targetPos,
                                                const ShieldGeneratorComponent* shield, Vec3& intersection) const {
    intersection = Vec3::Zero();
    const SmartEntity* generator = OwnerOf(shield);
    if (!generator) {
        return false;
    }
    const Vec3 center{Units::BoardToWorldX(generator->TransformComp->CenterX()), Target::DEFAULT_TARGET_WORLD_Y,
                      Units::BoardToWorldZ(generator->TransformComp->CenterZ())};
    const Vec3 radii = Vec3::One() * Units::GridToWorldX(shield->CurrentRadius());
    return shield->CurrentRadius() > 0 &&
           SceneUtils::GetRayEllipsoidIntersection(rayPos, targetPos - rayPos, center, radii, intersection);
}

// Sends a ray straight down on the point, from height 100 at the same x and z, and asks whether it
// meets a dome. It works on world positions, so two points in one cell can get different answers.
bool ShieldController::IsTargetCellUnderShield(const Vec3& targetPos) const {
    constexpr float RAY_Y_POSITION = 100.0f;
    for (const ShieldGeneratorNode* node : ShieldGeneratorNodes()) {
        Vec3 onDome;
        if (!GameUtils::IsEntityDead(node->Owner()) &&
            GetRayShieldIntersection({targetPos.x, RAY_Y_POSITION, targetPos.z}, targetPos, node->ShieldGenComp,
                                     onDome)) {
            return true;
        }
    }
    return false;
}

void ShieldController::InitializeEffects(SmartEntity* generator) {
    for (SmartEntity* building : generator ? std::vector{generator} : EntitiesOf(&ShieldGeneratorNodes())) {
        Service::ShieldEffects->CreateEffect(building);
    }
    // A dome made while a generator is selected has missed the BuildingSelected event that would
    // have started it, so it is started here.
    if (IsShieldGeneratorCookie(Service::BuildingController->SelectedBuilding())) {
        Service::ShieldEffects->PlayAllEffects(true);
    }
}

void ShieldController::StopAllEffects() {
    for (const ShieldGeneratorNode* node : ShieldGeneratorNodes()) {
        Service::ShieldEffects->StopEffect(node->Owner());
    }
}

void ShieldController::RemoveShieldEffect(SmartEntity* generator) {
    Service::ShieldEffects->CleanupShield(generator);
}

void ShieldController::OnDamageShieldBorder(const Bullet* bullet) {
    SmartEntity* border = bullet->Target;
    if (!border || !border->ShieldBorderComp || GameUtils::IsEntityDead(border)) {
        return;
    }
    Vec3 hitPoint = bullet->TargetWorldLocation;
    // The hit is shown at the height of the gun that fired, as long as the bullet has an owner and
    // the gun locator still exists. Otherwise the height of the bullet's target point stays.
    if (bullet->Owner && engine::IsAlive(bullet->GunLocator)) {
        hitPoint.y = bullet->GunLocator->Position().y;
    }
    Service::ShieldEffects->ApplyHitEffect(border->ShieldBorderComp->ShieldGeneratorEntity, hitPoint);
}

void ShieldController::OnBuildingViewReady(SmartEntity* building) {
    const bool atHome =
        Service::GameStateMachine->IsIn<HomeState>() || Service::GameStateMachine->IsIn<EditBaseState>();
    // RemoveFirst also tells whether the building was waiting, so a view that gets ready for
    // another reason makes no new dome. Outside the home states the test stops before it, and the
    // building keeps its place in the list.
    if (atHome && RemoveFirst(replacedEntities, building)) {
        InitializeEffects(building);
    }
}

// An upgrade passes through two events: BuildingReplaced stores the generator, and
// BuildingViewReady makes its dome. NotEaten leaves the events to other observers as well.
EatResponse ShieldController::OnEvent(EventId id, const Cookie& cookie) {
    ShieldEffects* effects = Service::ShieldEffects;
    switch (id) {
        case EventId::EntityHit:
            OnDamageShieldBorder(cookie.As<Bullet>());
            break;
        case EventId::ShieldBorderDestroyed: {
            SmartEntity* generator = cookie.As<ShieldBorderComponent>()->ShieldGeneratorEntity;
            effects->PowerDownShieldEffect(generator);
            effects->PlayDestructionEffect(generator);
            break;
        }
        case EventId::BuildingSelected:
            // On a visit the domes are shown from WorldLoadComplete on, so selecting or
            // deselecting a generator must not start or stop them.
            if (IsShieldGeneratorCookie(cookie) && !GameUtils::IsVisitingBase()) {
                effects->PlayAllEffects(true);
                Service::AudioManager->PlayAudio("sfx_shields_power_up");
            }
            break;
        case EventId::BuildingDeselected:
            if (IsShieldGeneratorCookie(cookie) && !GameUtils::IsVisitingBase()) {
                StopAllEffects();
            }
            break;
        case EventId::BuildingReplaced:
            if (IsShieldGeneratorCookie(cookie)) {
                replacedEntities.emplace_back(cookie.As<SmartEntity>());
            }
            break;
        case EventId::BuildingViewReady:
            OnBuildingViewReady(cookie.As<EntityViewParams>()->Entity);
            break;
        case EventId::WorldLoadComplete:
            effects->Cleanup();
            // Generators still waiting here were replaced before this load, so their views are no
            // longer waited for.
            replacedEntities.clear();
            if (GameUtils::IsVisitingBase()) {
                effects->PlayAllEffects(true);
            }
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
