/*
 * Supplies the crash reporter with a metadata section about the player and with breadcrumbs for
 * notable events. The breadcrumb events are observed from construction, while those that alter the
 * player's facts are added by RefreshData, once a player exists. OnEvent turns the events it names
 * into breadcrumbs and answers any other by rebuilding the whole section. Without a crash reporter
 * the events are still handled, but nothing is recorded.
 */
#include "game/staticdata/CrashEventDataController.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/BoardItem.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "runtime/kits/ICrashReporter.h"
#include "runtime/kits/Kits.h"

namespace kelvos {

namespace {

// Removal and adding must use the same title, or a refresh would leave the old section behind.
constexpr const char* METADATA_TITLE = "gameMetadata";

// Tells a missing service from an empty answer. Without a squad controller there is no guildId
// key, and with one but no squad the value is empty. In the same way SPDAvailable is either
// absent, "null" or the uid of the offer.
kits::ICrashReporter::Section DescribeForCrashReport(CurrentPlayer* player) {
    kits::ICrashReporter::Section facts;
    if (Service::SquadController) {
        const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
        facts["guildId"] = squad != nullptr ? squad->SquadID : std::string();
    }
    facts["isPayer"] = Concat(player->LastPaymentTime != 0);
    facts["faction"] = ToString(player->Faction());
    // Lists the names only, not the group the player is in, and each is followed by a comma: tests
    // "a" and "b" give "a,b,". Without tests the key is present with an empty text.
    std::string& abTests = facts["ABtests"];
    for (const auto& [name, group] : player->AbTests) {
        abTests += name + ",";
    }
    // Level 0 is also what gets reported while the player has no map.
    facts["HQLevel"] = Concat(player->Map ? player->Map->FindHighestHqLevel() : 0);
    if (Service::TargetedBundleController) {
        const TargetedBundleVO* offer = Service::TargetedBundleController->CurrentTargetedOffer;
        facts["SPDAvailable"] = offer != nullptr ? offer->Uid() : "null";
    }
    return facts;
}

// A text as it is, an object by its class.
std::string DescribeCookie(const Cookie& cookie) {
    return cookie.Is<std::string>() ? cookie.As<std::string>() : Concat(TypeId::Of(cookie.TryAs<Object>()));
}

}  // namespace

// Without an event manager nothing is observed, so the object stays idle unless its public methods
// are called directly.
CrashEventDataController::CrashEventDataController() {
    if (!Service::EventManager) {
        Service::Logger->Warn("CrashEventDataController was not set up, no event manager exists");
        return;
    }
    if (Service::CurrentPlayer) {
        RefreshData(Service::CurrentPlayer);
    } else {
        // The login event has no case of its own in OnEvent, so it falls to the default branch and
        // makes the first refresh from there.
        Service::EventManager->RegisterObserver(this, EventId::PlayerLoginSuccess);
    }
    Service::EventManager->RegisterObserver(
        this,
        {EventId::BuildingDestroyed, EventId::ButtonClicked, EventId::GameStateChanged, EventId::InventoryCrateOpened,
         EventId::ScreenLoaded, EventId::ScreenClosing, EventId::ScreenOverlayClosing, EventId::SpecialAttackSpawned,
         EventId::TroopRecruited, EventId::TroopPlacedOnBoard, EventId::AssetHasFailedToLoad});
}

// The player must not be null when a crash reporter exists. The facts are a snapshot, so a change
// shows up in a report only after another refresh.
void CrashEventDataController::RefreshData(CurrentPlayer* player) {
    if (kits::CrashReporter) {
        kits::CrashReporter->SetUser(player->PlayerId, "", player->PlayerName());
        // Dropping the old section first keeps a key that the new facts lack from lingering from
        // an earlier refresh.
        kits::CrashReporter->RemoveMetadata(METADATA_TITLE);
        kits::CrashReporter->AddMetadata(METADATA_TITLE, DescribeForCrashReport(player));
    }
    // These events lead back here through the default branch of OnEvent. SquadUpdated, for
    // example, rebuilds the section with the new guildId. The registration takes place even
    // without a crash reporter.
    Service::EventManager->RegisterObserver(
        this, {EventId::PlayerIdSet, EventId::PlayerFactionChanged, EventId::SquadUpdated, EventId::MetaDataLoadEnd,
               EventId::TargetedBundleContentPrepared});
}

// A new breadcrumb event needs both a registration in the constructor and a case here; with the
// registration alone it would set off a refresh of the player data instead.
EatResponse CrashEventDataController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::ScreenLoaded:
            LeaveScreenBreadcrumb("Screen opened: ", cookie);
            break;
        case EventId::ScreenClosing:
            LeaveScreenBreadcrumb("Screen closed: ", cookie);
            break;
        case EventId::ScreenOverlayClosing:
            // An overlay may close without a cookie, and then there is nothing to name, so no
            // breadcrumb is left.
            if (cookie) {
                LeaveBreadcrumb("Screen overlay closed: " + DescribeCookie(cookie));
            }
            break;
        case EventId::GameStateChanged:
            // The state is read from the state machine and not from the cookie, so the breadcrumb
            // names whichever state is current when the event is handled.
            LeaveBreadcrumb(Concat("Game state changed to: ", TypeId::Of(Service::GameStateMachine->CurrentState())));
            break;
        case EventId::ButtonClicked:
            LeaveBreadcrumb("Button Clicked: " + DescribeCookie(cookie));
            break;
        case EventId::InventoryCrateOpened:
            LeaveBreadcrumb("Crate Opened: " + DescribeCookie(cookie));
            break;
        case EventId::BuildingDestroyed:
            if (const Building* building = cookie.TryAs<Building>()) {
                LeaveBreadcrumb(Format("Building Destroyed: {0}: {1},{2}", building->Uid, building->X, building->Z));
            }
            break;
        case EventId::SpecialAttackSpawned:
            LeaveSpecialAttackBreadcrumb(cookie.As<SpecialAttack>());
            break;
        case EventId::TroopPlacedOnBoard:
            LeaveTroopBreadcrumb(cookie.As<SmartEntity>());
            break;
        case EventId::TroopRecruited:
            LeaveRecruitBreadcrumb(cookie.TryAs<ContractEventData>());
            break;
        case EventId::AssetHasFailedToLoad: {
            // An empty name is replaced by a fixed text, so the failure still shows up clearly in
            // the trail.
            const std::string name = cookie.As<std::string>();
            LeaveBreadcrumb("Asset Failed to Load: " + (name.empty() ? "Asset Name Null/Empty" : name));
            break;
        }
        default:
            // Every other event that it observes has changed something about the player.
            RefreshData(Service::CurrentPlayer);
            break;
    }
    // Returned for each event, since this class only watches and must not keep events from other
    // observers.
    return EatResponse::NotEaten;
}

// The breadcrumbs of this class all pass through here, so this one test covers a missing crash
// reporter for the helpers below.
void CrashEventDataController::LeaveBreadcrumb(const std::string& logString) {
    if (kits::CrashReporter) {
        kits::CrashReporter->LeaveBreadcrumb(logString);
    }
}

// A cookie that is not a screen is ignored. For a screen the prefix is followed by its class, as
// DescribeCookie does with any object that is not a text.
void CrashEventDataController::LeaveScreenBreadcrumb(const char* prefix, const Cookie& screen) {
    if (screen.Is<ScreenBase>()) {
        LeaveBreadcrumb(prefix + DescribeCookie(screen));
    }
}

// Leaves the uid and the target cell, so an attack "x" aimed at 10,-4 reads "Special Attack: x:
// 10,-4". An attack without its record is passed over.
void CrashEventDataController::LeaveSpecialAttackBreadcrumb(const SpecialAttack* specialAttack) {
    if (specialAttack != nullptr && specialAttack->VO) {
        LeaveBreadcrumb(Format("Special Attack: {0}: {1},{2}", specialAttack->VO->Uid(), specialAttack->TargetBoardX,
                               specialAttack->TargetBoardZ));
    }
}

// Needs both components: one names the troop type and the other gives the cell. An entity that
// lacks either leaves no breadcrumb.
void CrashEventDataController::LeaveTroopBreadcrumb(SmartEntity* troop) {
    if (troop != nullptr && troop->TroopComp && troop->BoardItemComp) {
        const BoardItem* item = troop->BoardItemComp->BoardItem;
        LeaveBreadcrumb(
            Format("Troop Deploy: {0}: {1},{2}", troop->TroopComp->TroopType->Uid(), item->BoardX(), item->BoardZ()));
    }
}

// Only contracts delivered as vehicles are recorded; other delivery types are passed over
// silently.
void CrashEventDataController::LeaveRecruitBreadcrumb(const ContractEventData* recruited) {
    if (recruited != nullptr && recruited->Contract->DeliveryType == DeliveryType::Vehicle) {
        LeaveBreadcrumb(Format("Vehicle recruited: {0} from {1}", recruited->Contract->ProductUid,
                               recruited->BuildingVO->BuildingID()));
    }
}

}  // namespace kelvos
