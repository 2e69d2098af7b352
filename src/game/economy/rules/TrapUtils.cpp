/*
 * Reads the trap columns of static data, measures trap radii and re-arms traps. Re-arming starts
 * with a price check: a player who is short gets a purchase dialog, and its callback runs the same
 * re-arm function again from the top. Otherwise RearmTrapForClient spends the currency and arms
 * the trap locally, and a single server command then names the trap or traps by building key.
 * Creature traps take a separate path through a capture contract.
 */
#include "game/economy/rules/TrapUtils.h"

#include "game/battle/BattleController.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/BuildingPurchaseContext.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/combat/traps/TrapCondition.h"
#include "game/combat/traps/TrapController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/platform/BILoggingController.h"
#include "game/player/BattleEntry.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/player/values/TrapEventData.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"

namespace kelvos::TrapUtils {
namespace {

// "name(argument,argument)", without spaces.
TrapCondition* ParseTrapCondition(const std::string& text) {
    const size_t open = text.find('(');
    // Null makes ParseConditions log the piece and drop it, as it also does when the factory
    // returns null.
    if (open == std::string::npos || !text.ends_with(')')) {
        return nullptr;
    }
    // The 2 takes off both parentheses: "radius(4)" has 9 characters with '(' at 6, so one
    // character is copied from index 7, giving "4". Only the name is put in lower case; the
    // arguments keep theirs.
    const std::string arguments = text.substr(open + 1, text.size() - open - 2);
    return TrapConditionFactory::GenerateTrapCondition(Text::ToLower(text.substr(0, open)),
                                                       Text::Split(arguments, ','));
}

// Checks no pointers, so the entity must have a BuildingComp with a building type.
TrapTypeVO* TrapTypeOf(const SmartEntity* building) {
    return Service::StaticDataController->Get<TrapTypeVO>(building->BuildingComp->BuildingType->TrapUid());
}

void OnPayMeForSingleTrap(const Cookie& result, const Cookie& cookie) {
    // False means that the purchase did not go through, and the trap is left as it was.
    if (!GameUtils::HandleSoftCurrencyFlow(result, cookie)) {
        return;
    }
    // By its key: the selection may have moved on, and the entity may have been replaced.
    const CurrencyTag* purchase = cookie.As<CurrencyTag>();
    // Null means that the building is no longer on the board, and then no re-arm is attempted.
    // Otherwise the whole single re-arm runs again, price check included.
    if (SmartEntity* trap = ContractUtils::FindBuildingEntity(purchase->Cookie.As<std::string>())) {
        RearmSingleTrap(trap);
    }
}

void OnPayMeForAllTraps(const Cookie& result, const Cookie& cookie) {
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie)) {
        // Starts over instead of using the earlier totals, because the traps and the player's
        // holdings may have changed while the dialog was open.
        RearmAllTraps();
    }
}

// The dialog looks only at the first currency that it is given, so it is given one that is short.
void OfferMissingRearmCurrency(int32_t credits, int32_t materials, const std::string& context, const Cookie& cookie,
                               OnScreenModalResult onResult) {
    // With a price of 500 credits and 300 materials, a player holding 800 credits and 100
    // materials gets a call with 0 and 300, so the dialog turns to the materials. When both are
    // short the credits go first, and the rerun after that purchase comes back here for the
    // materials.
    PayMeScreen::ShowIfNotEnoughCurrency(GameUtils::CanAffordCredits(credits) ? 0 : credits, materials, 0, context,
                                         cookie, onResult);
}

}  // namespace

std::vector<Ref<TrapCondition>> ParseConditions(const std::string& text) {
    std::vector<Ref<TrapCondition>> conditions;
    // Spaces go first, so that "radius(4) & intrudertype(Infantry)" splits into exactly
    // "radius(4)" and "intrudertype(Infantry)". An unreadable piece does not stop the others from
    // being read.
    for (const std::string& piece : Text::SplitNonEmpty(Text::Replace(text, " ", ""), "&")) {
        if (TrapCondition* condition = ParseTrapCondition(piece)) {
            conditions.emplace_back(condition);
        } else {
            Service::Logger->Error("Cannot read the trap condition " + piece);
        }
    }
    return conditions;
}

std::vector<AddOnMapping> ParseAddons(const std::string& text) {
    std::vector<AddOnMapping> addOns;
    for (const std::string& piece : Text::SplitNonEmpty(text, " ")) {
        // Parts after the second are ignored: "a:b:c" gives the pair a and b.
        if (const std::vector<std::string> parts = Text::Split(piece, ':'); parts.size() >= 2) {
            addOns.push_back({parts[0], parts[1]});
        } else {
            Service::Logger->Error("Cannot read the add-on " + piece);
        }
    }
    return addOns;
}

ITrapEventData* ParseEventData(TrapEventType type, const std::string& rawData) {
    switch (type) {
        case TrapEventType::SpecialAttack:
        case TrapEventType::CreatureSpecialAttack:
            return New<SpecialAttackTrapEventData>()->Init(rawData);
        case TrapEventType::Turret:
            return New<TurretTrapEventData>()->Init(rawData);
    }
    // Other event types carry no data here, so callers must expect null.
    return nullptr;
}

uint32_t GetTrapMaxRadius(TrapTypeVO* trapType) {
    // The first radius condition in the list decides, and later ones are not looked at. A trap
    // without one gives 0.
    for (TrapCondition* condition : trapType->ParsedTrapConditions()) {
        if (const auto* radius = Cast<RadiusTrapCondition>(condition)) {
            return radius->Radius;
        }
    }
    return 0;
}

uint32_t GetTrapAttackRadius(TrapTypeVO* trapType) {
    // Strike data is tried before turret data. A strike reaches as far as the splash of its
    // special attack's projectile, or 0 without a projectile; a turret trap reaches as far as its
    // turret's maximum attack range. With neither, the result is 0.
    if (const SpecialAttackTrapEventData* strike = trapType->ShipTED()) {
        const ProjectileTypeVO* projectile =
            Service::StaticDataController->Get<SpecialAttackTypeVO>(strike->SpecialAttackName)->ProjectileType();
        return projectile ? projectile->SplashRadius() : 0;
    }
    const TurretTrapEventData* turret = trapType->TurretTED();
    return turret ? Service::StaticDataController->Get<TurretTypeVO>(turret->TurretUid)->MaxAttackRange() : 0;
}

std::vector<SmartEntity*> GetAllTraps() {
    return EntitiesOf(Service::BuildingLookupController->TrapNodeList.Get());
}

std::vector<SmartEntity*> GetRearmableTraps() {
    std::vector<SmartEntity*> traps = GetAllTraps();
    const Rules::Holdings holdings = GameRules::Holdings();
    std::erase_if(traps, [&](SmartEntity* trap) {
        // BuildingTO is tested first because the key is read through it. The holdings are fetched
        // once, so every trap is judged against the same snapshot.
        return !trap->BuildingComp->BuildingTO || !Rules::CanRearm(holdings, trap->BuildingComp->BuildingTO->Key);
    });
    return traps;
}

// Overwrites the three outputs rather than adding to them. Contraband stays 0, as re-arming is
// charged in credits and materials; it is there so that the result fits CanAffordCosts.
void GetRearmAllTrapsCost(int32_t& credits, int32_t& materials, int32_t& contraband) {
    credits = 0;
    materials = 0;
    contraband = 0;
    for (const SmartEntity* trap : GetRearmableTraps()) {
        credits += TrapTypeOf(trap)->RearmCreditsCost();
        materials += TrapTypeOf(trap)->RearmMaterialsCost();
    }
}

void RearmAllTraps() {
    int32_t credits = 0;
    int32_t materials = 0;
    int32_t contraband = 0;
    GetRearmAllTrapsCost(credits, materials, contraband);
    // The total is checked before any trap is touched, so a shortage leaves them all as they were.
    // Two traps at 300 credits each with 500 in hand come to 600: the dialog opens and neither is
    // armed, although one alone could be paid for.
    if (!GameUtils::CanAffordCosts(credits, materials, contraband)) {
        OfferMissingRearmCurrency(credits, materials, "Rearm_All_Traps", {}, OnPayMeForAllTraps);
        return;
    }
    // One list serves both the loop and the command, so the server is told of the same traps that
    // were handled here.
    const std::vector<SmartEntity*> traps = GetRearmableTraps();
    for (SmartEntity* trap : traps) {
        RearmTrapForClient(trap);
    }
    SendRearmTrapServerCommand(traps);
}

void RearmSingleTrap(SmartEntity* building) {
    // The server hears of the trap only if it was paid for and armed locally.
    if (RearmTrapForClient(building)) {
        SendRearmTrapServerCommand({building});
    }
}

// Changes the client side alone; the caller must send the server command after a true result.
// False means that nothing was spent and the dialog was called for. The building must have a
// BuildingTO and a TrapComp.
bool RearmTrapForClient(SmartEntity* building) {
    const BuildingComponent& trap = *building->BuildingComp;
    const int32_t credits = TrapTypeOf(building)->RearmCreditsCost();
    const int32_t materials = TrapTypeOf(building)->RearmMaterialsCost();
    if (!GameUtils::CanAffordCosts(credits, materials, 0)) {
        const std::string context = GameUtils::GetBuildingPurchaseContext(trap.BuildingType, nullptr, false, false);
        // The key travels as the cookie, and OnPayMeForSingleTrap uses it to find the trap again.
        OfferMissingRearmCurrency(credits, materials, context, trap.BuildingTO->Key, OnPayMeForSingleTrap);
        return false;
    }

    GameUtils::SpendCurrency(credits, materials, 0, true);
    // The armed state is kept twice, on the entity's TrapComp and as a CurrentStorage of 1 on the
    // player's building record, so both must change together.
    Service::TrapController->SetTrapState(building->TrapComp, TrapState::Armed);
    trap.BuildingTO->CurrentStorage = 1;
    // The buttons are those of the selected building, which need not be this trap.
    if (SmartEntity* selected = Service::BuildingController->SelectedBuilding()) {
        Service::UXController->HUD->ShowContextButtons(selected);
        Service::BuildingController->RedrawRadiusForSelectedBuilding();
    }
    return true;
}

// Reads BuildingTO unchecked, so each entity needs one. All the keys go into a single request.
void SendRearmTrapServerCommand(const std::vector<SmartEntity*>& buildings) {
    std::vector<std::string> keys;
    for (const SmartEntity* building : buildings) {
        keys.push_back(building->BuildingComp->BuildingTO->Key);
    }
    Service::ServerAPI->Sync(New<RearmTrapCommand>(New<RearmTrapRequest>(keys)));
}

// Starts a capture of the same creature type that this trap held last. Without such a record there
// is no type to choose, so it logs an error and starts nothing.
void RearmCreatureTrap(SmartEntity* building) {
    const std::string& key = building->BuildingComp->BuildingTO->Key;
    const CreatureTrapData* lastCatch = Service::CurrentPlayer->GetCreatureTrapForBuilding(key);
    if (!lastCatch) {
        Service::Logger->Error("Unable to rearm creature trap " + key +
                               " as there is no previously associated creature data.");
        return;
    }
    auto* creature = Service::StaticDataController->Get<TroopTypeVO>(lastCatch->ChampionUid);
    Service::ISupportController->StartCreatureCapture(creature, building);
    Service::BILoggingController->TrackGameAction("UI_base", "creature", Concat(creature->Uid(), "|", creature->Uid()),
                                                  "", 1);
}

bool IsCurrentPlayerInDefensiveBattle(IState* gameState) {
    if (Cast<BattlePlaybackState>(gameState)) {
        // In a replay the recorded defender's id is compared with the player's own. The live team
        // type is not consulted there, and a missing entry counts as not defending.
        const BattleEntry* replayed = Service::BattlePlaybackController->CurrentBattleEntry;
        return replayed && replayed->DefenderID() == Service::CurrentPlayer->PlayerId;
    }
    // Covers the start of a battle as well as its play; outside these two states and playback the
    // answer is false.
    const bool isInLiveBattle = Cast<BattleStartState>(gameState) || Cast<BattlePlayState>(gameState);
    return isInLiveBattle && Service::CombatController->CurrentPlayerTeamType == TeamType::Defender;
}

}  // namespace kelvos::TrapUtils
