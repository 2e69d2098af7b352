/*
 * Measures distances and walks board cells for targeting, delays repeated target searches, and
 * derives armor, effects, ratings and version checks from the data of battle entities and players.
 * Shooter timing is kept on the shooter component as a frame number: one function writes it and
 * another compares it with the simulation's frame counter. The rating functions unwrap different
 * record types and pass their wins to one shared formula. Apart from that frame number, these
 * functions change nothing in the objects they are given.
 */
#include "game/economy/rules/BattleRules.h"

#include "game/battle/pvp/PvpTarget.h"
#include "game/battle/record/BattleRecord.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/core/Service.h"
#include "game/core/math/IntPosition.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/player/GamePlayer.h"
#include "game/server/ServerConstants.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/startup/content/ContentManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos::GameUtils {

int32_t GetSquaredDistanceToTarget(ShooterComponent* shooterComp, SmartEntity* target) {
    const SmartEntity* shooter = OwnerOf(shooterComp);
    // A missing entity or transform yields the largest int32_t, so in a nearest-target comparison
    // it loses to any real distance.
    if (!shooter || !target || !shooter->TransformComp || !target->TransformComp) {
        return std::numeric_limits<int32_t>::max();
    }
    const int32_t x = shooter->TransformComp->CenterGridX();
    const int32_t z = shooter->TransformComp->CenterGridZ();
    const TransformComponent& footprint = *target->TransformComp;
    // Clamping the shooter's centre to the footprint finds the nearest edge point. From (2,5) to a
    // footprint of x 4 to 7 and z 3 to 6 that point is (4,5), so the result is 4; with a centre of
    // (5,4) a ranged shooter would get 10. A melee shooter whose centre is inside the footprint
    // gets 0. Results are squared, so compare them with squared ranges.
    if (shooterComp->IsMelee) {
        return SquaredDistance(x, z, NearestPointOnRect(x, footprint.MinX(), footprint.MaxX()),
                               NearestPointOnRect(z, footprint.MinZ(), footprint.MaxZ()));
    }
    return SquaredDistance(x, z, footprint.CenterGridX(), footprint.CenterGridZ());
}

std::vector<BoardCell*> TraverseSpiral(int32_t radius, int32_t centerX, int32_t centerZ) {
    const int32_t cellCount = (2 * radius + 1) * (2 * radius + 1);
    std::vector<BoardCell*> cells;
    cells.reserve(cellCount);

    IntPosition offset;
    IntPosition step = {0, -1};
    // The radius test is needed because squaring makes the count positive for negative radii too:
    // -2 gives 9. With it, a negative radius returns an empty list.
    for (int32_t i = 0; i < cellCount && radius >= 0; ++i) {
        // A null cell is skipped, so the list can be shorter than the full square, and an index in
        // it does not map to a fixed offset.
        if (BoardCell* cell =
                Service::BoardController->Board->GetClampedToBoardCellAt(centerX + offset.x, centerZ + offset.z, 1)) {
            cells.push_back(cell);
        }
        // The fourth corner of a ring lies one cell further out, where the next ring begins.
        const bool isCorner = offset.x == offset.z || (offset.x < 0 && offset.x == -offset.z) ||
                              (offset.x > 0 && offset.x == 1 - offset.z);
        // Turns the step a quarter: (0,-1), (1,0), (0,1), (-1,0) and round again. The centre
        // counts as a corner, so the walk starts (0,0), (1,0), (1,1), (0,1), (-1,1), (-1,0),
        // (-1,-1), (0,-1), (1,-1), which completes radius 1. The next cell, (2,-1), is the corner
        // that opens ring 2.
        if (isCorner) {
            step = {-step.z, step.x};
        }
        offset = offset + step;
    }
    return cells;
}

uint32_t GetCurrentSimFrame() {
    return Service::SimTimeEngine->GetFrameCount();
}

void UpdateMinimumFrameCountForNextTargeting(ShooterComponent* shooterComp) {
    // Set at frame 100, this makes the shooter eligible again from frame 130 on, that frame
    // included.
    shooterComp->MinimumFrameCountForNextTargeting = GetCurrentSimFrame() + FRAME_COUNT_OFFSET_FOR_NEXT_TARGETING;
}

bool IsEligibleToFindTarget(ShooterComponent* shooterComp) {
    return shooterComp && GetCurrentSimFrame() >= shooterComp->MinimumFrameCountForNextTargeting;
}

bool IsEntityDead(SmartEntity* entity) {
    // An entity that is missing or has no health component counts as dead, so callers can pass
    // null here, unlike in IsEntityShieldGenerator.
    return !entity || !entity->HealthComp || entity->HealthComp->IsDead();
}

bool IsEntityShieldGenerator(SmartEntity* entity) {
    return entity->ShieldGeneratorComp != nullptr;
}

ArmorType DeduceArmorType(SmartEntity* target) {
    // The first component present decides: troop, then building, then an active troop shield. An
    // entity with none of these gives Invalid.
    if (target->TroopComp) {
        return target->TroopComp->TroopType->ArmorType();
    }
    if (target->BuildingComp) {
        return target->BuildingComp->BuildingType->ArmorType();
    }
    return target->TroopShieldComp && target->TroopShieldComp->IsActive() ? ArmorType::Shield : ArmorType::Invalid;
}

std::string GetVFXAssetForTarget(BuffTypeVO* buff, SmartEntity* target) {
    if (buff->AssetProfile().empty()) {
        return buff->AssetName();
    }
    const auto* profile = Service::StaticDataController->GetOptional<VFXProfileVO>(buff->AssetProfile());
    // The profile's values are indexed by the number of the ArmorType, so their order must follow
    // that enum. A profile that is named but not found gives an empty name, not the buff's own
    // asset name.
    return profile ? profile->Values().at(ToInt(DeduceArmorType(target))) : std::string();
}

bool IsBuildingTypeValidForBattleConditions(BuildingType type) {
    return type != BuildingType::Wall && type != BuildingType::Rubble && type != BuildingType::Clearable &&
           type != BuildingType::Blocker;
}

Quat FindRelativeRotation(Quat a, Quat b) {
    // The inverse must stand on the left: ApplyRelativeRotation with the same b then computes b *
    // (b.Inverse() * a), which gives a back. Quaternion products depend on order, so change both
    // functions together.
    return b.Inverse() * a;
}

Quat ApplyRelativeRotation(Quat a, Quat b) {
    return b * a;
}

int32_t CalculatePlayerVictoryRating(GamePlayer* player) {
    return player ? CalculateVictoryRating(player->AttacksWon, player->DefensesWon) : 0;
}

int32_t CalculatePvpTargetVictoryRating(PvpTarget* target) {
    return target ? CalculateVictoryRating(target->PlayerAttacksWon, target->PlayerDefensesWon) : 0;
}

int32_t CalculateBattleHistoryVictoryRating(LeaderboardBattleHistory* history) {
    return history ? CalculateVictoryRating(history->AttacksWon, history->DefensesWon) : 0;
}

int32_t CalculateDamagePercentage(HealthComponent* health) {
    return CalculateDamagePercentage(health->Health, health->MaxHealth);
}

int32_t CalculateDamagePercentage(int32_t currentHealth, int32_t maxHealth) {
    // Avoids dividing by zero; something without maximum health reports no damage.
    if (maxHealth == 0) {
        return 0;
    }
    // With 150 of 400 health left, 1 - 0.375 = 0.625 becomes 62.5 and then 62. The fraction is
    // dropped, so 1 of 1000 left reads as 99, not 100.
    return TruncateToInt((1.0f - static_cast<float>(currentHealth) / static_cast<float>(maxHealth)) * 100.0f);
}

std::string GetCurrentCmsVersion() {
    return Concat(Service::ContentManager->GetFileVersion("patches/base.json"));
}

bool IsBattleVersionSupported(const std::string& cmsVersion, const std::string& battleVersion) {
    // Both versions must match exactly; an older or newer one is equally unsupported.
    return cmsVersion == GetCurrentCmsVersion() && battleVersion == BattleRecord::BATTLE_VERSION;
}

bool IsPvpTargetSearchFailureRequiresReload(uint32_t commandStatus) {
    // A planet mismatch is about the attacker, who is then not where the client thinks.
    return commandStatus < ServerConstants::STATUS_CODE_PVP_TARGET_IS_UNDER_PROTECTION ||
           commandStatus > ServerConstants::STATUS_CODE_PVP_TARGET_HAS_RELOCATED ||
           commandStatus == ServerConstants::STATUS_CODE_PVP_TARGET_PLANET_MISMATCH;
}

}  // namespace kelvos::GameUtils
