#include "game/store/crates/TimedEventPrizeUtils.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/economy/shared/HousingRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/StoreCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

namespace {

constexpr int32_t UNLIMITED_CRYSTALS = 2147483647;

struct Refusal {
    std::string alertId;
};

void ShowRefusal(const std::string& alertId) {
    AlertScreen::ShowModal(false, std::nullopt, Service::Lang->Get(alertId));
}

void ShowFeedback(const std::string& successId, const std::string& name, int32_t moved, bool isHero,
                  bool animateFeedback, float delay) {
    const std::string shownName = isHero ? name : Service::Lang->Get("AMOUNT_AND_NAME", moved, name);
    const std::string text = Service::Lang->Get(successId, shownName);
    MiscElementsManager* overlays = Service::UXController->MiscElementsManager;
    if (animateFeedback) {
        overlays->ShowAnimatedPlayerInstructions(text, TimedEventPrizeUtils::INSTRUCTION_ANIM_TIME, delay);
    } else {
        overlays->ShowPlayerInstructions(text, 1.0f, 2.0f);
    }
}

void SendTransfer(const std::string& prizeId, int32_t count) {
    Service::ServerAPI->Enqueue(New<InventoryTransferCommand>(New<InventoryTransferRequest>(prizeId, count)));
}

std::string UnitName(IUpgradeableVO* unit) {
    if (const auto* starship = Cast<SpecialAttackTypeVO>(unit)) {
        return LangUtils::GetStarshipDisplayName(starship);
    }
    return LangUtils::GetTroopDisplayName(Cast<TroopTypeVO>(unit));
}

}  // namespace

PrizeType TimedEventPrizeUtils::GetDeployablePrizeType(const std::string& upgradeGroup) {
    if (Service::StarshipUpgradeCatalog->HasUpgradeGroup(upgradeGroup)) {
        return PrizeType::SpecialAttack;
    }
    const TroopTypeVO* first = Service::TroopUpgradeCatalog->HasUpgradeGroup(upgradeGroup)
                                   ? Service::TroopUpgradeCatalog->GetMinLevel(upgradeGroup)
                                   : nullptr;
    if (!first) {
        return PrizeType::None;
    }
    switch (first->Type()) {
        case TroopType::Vehicle:
            return PrizeType::Vehicle;
        case TroopType::Mercenary:
            return PrizeType::Mercenary;
        case TroopType::Hero:
            return PrizeType::Hero;
        case TroopType::Invalid:
            return PrizeType::None;
        default:
            return PrizeType::Infantry;
    }
}

int32_t TimedEventPrizeUtils::GetUnitPrizeAmountRemaining(PrizeType type, const std::string& prizeId) {
    const PrizeInventory& prizes = *Service::CurrentPlayer->Prizes;
    switch (type) {
        case PrizeType::Infantry:
        case PrizeType::Hero:
        case PrizeType::Vehicle:
        case PrizeType::Mercenary:
            return prizes.GetTroopAmount(prizeId);
        case PrizeType::SpecialAttack:
            return prizes.GetSpecialAttackAmount(prizeId);
        default:
            return 0;
    }
}

IUpgradeableVO* TimedEventPrizeUtils::GetFinalUnitFromPrize(PrizeType type, const std::string& upgradeGroup) {
    static const std::map<PrizeType, DeliveryType> TRAINER_KIND = {
        {PrizeType::Infantry, DeliveryType::Infantry},      {PrizeType::Hero, DeliveryType::Hero},
        {PrizeType::SpecialAttack, DeliveryType::Starship}, {PrizeType::Vehicle, DeliveryType::Vehicle},
        {PrizeType::Mercenary, DeliveryType::Mercenary},
    };
    const auto kind = TRAINER_KIND.find(type);
    if (kind == TRAINER_KIND.end()) {
        return nullptr;
    }
    const bool isStarship = type == PrizeType::SpecialAttack;
    const AbstractUpgradeCatalog& catalog =
        isStarship ? static_cast<const AbstractUpgradeCatalog&>(*Service::StarshipUpgradeCatalog)
                   : *Service::TroopUpgradeCatalog;
    if (!catalog.HasUpgradeGroup(upgradeGroup)) {
        return nullptr;
    }
    // Without a building of the kind the level is that of the first record.
    const int32_t level = std::max(GameUtils::GetHighestSampleLevel(kind->second, upgradeGroup), 1);
    return catalog.GetByLevel(upgradeGroup, level);
}

bool TimedEventPrizeUtils::FindsRoom(const InventoryStorage* storage, const IUpgradeableVO* unit) {
    return Rules::FindsRoom(storage->GetTotalStorageCapacity(), storage->GetTotalStorageAmount(), unit->Size());
}

void TimedEventPrizeUtils::GetCurrencyAmountToTransfer(const std::string& currency, int32_t& amountToTransfer,
                                                       int32_t& amountRemaining) {
    const CurrentPlayer& player = *Service::CurrentPlayer;
    int64_t current = 0;
    int64_t maximum = 0;
    if (currency == "credits") {
        current = player.CurrentCreditsAmount(), maximum = player.MaxCreditsAmount();
    } else if (currency == "materials") {
        current = player.CurrentMaterialsAmount(), maximum = player.MaxMaterialsAmount();
    } else if (currency == "contraband") {
        current = player.CurrentContrabandAmount(), maximum = player.MaxContrabandAmount();
    } else if (currency == "reputation") {
        current = player.CurrentReputationAmount(), maximum = player.MaxReputationAmount();
    } else if (currency == "crystals") {
        current = player.CurrentCrystalsAmount(), maximum = UNLIMITED_CRYSTALS;
    }
    const int64_t excess = current + amountToTransfer - maximum;
    if (excess > 0) {
        // A storage already above its capacity takes nothing; what stays is never more than the prize.
        const auto kept = static_cast<int32_t>(std::min<int64_t>(excess, amountToTransfer));
        amountRemaining = kept;
        amountToTransfer -= kept;
    }
}

int32_t TimedEventPrizeUtils::TransferPrizeFromInventory(PrizeType type, const std::string& prizeId,
                                                         bool animateFeedback, float animatedFeedbackDelay) {
    CurrentPlayer& player = *Service::CurrentPlayer;
    PrizeInventory& prizes = *player.Prizes;
    const BuildingLookupController& buildings = *Service::BuildingLookupController;

    if (type == PrizeType::Currency) {
        int32_t amount = prizes.GetResourceAmount(prizeId);
        int32_t remaining = 0;
        GetCurrencyAmountToTransfer(prizeId, amount, remaining);
        if (amount < 1) {
            ShowRefusal("INVENTORY_NO_ROOM");
            return remaining;
        }
        player.Inventory->ModifyItemAmount(prizeId, amount);
        prizes.ModifyResourceAmount(prizeId, -amount);
        SendTransfer(prizeId, amount);
        ShowFeedback("INVENTORY_REWARD_USED_CURRENCY", Service::Lang->Get(Text::ToUpper(prizeId)), amount, false,
                     animateFeedback, animatedFeedbackDelay);
        return remaining;
    }
    // What has come due since the contracts were last looked at goes first, as the server hands it over before it
    // takes the prize in: a unit has the room, and a research sets the level that the sample becomes.
    Service::ISupportController->DeliverDueContracts();
    IUpgradeableVO* unit = GetFinalUnitFromPrize(type, prizeId);
    if (!unit) {
        return 0;
    }

    std::string successId = "INVENTORY_REWARD_USED_TROOP";
    std::optional<Refusal> refusal;
    InventoryStorage* storage = nullptr;
    switch (type) {
        case PrizeType::Infantry:
        case PrizeType::Vehicle:
        case PrizeType::Mercenary:
            storage = player.Inventory->Troop;
            if (!FindsRoom(storage, unit)) {
                refusal = Refusal{"NOT_ENOUGH_HOUSING"};
            }
            break;
        case PrizeType::Hero: {
            storage = player.Inventory->Hero;
            const bool heroOwned = GameUtils::GetDeployableCountForUpgradeGroupTroop(Cast<TroopTypeVO>(unit)) > 0;
            successId = "INVENTORY_REWARD_USED_HERO";
            if (!buildings.HasHeroCommand()) {
                refusal = Refusal{"INVENTORY_NO_HERO_COMMAND"};
            } else if (!FindsRoom(storage, unit)) {
                refusal = Refusal{"INVENTORY_NO_ROOM_HERO"};
            } else if (heroOwned || ContractUtils::HasExistingHeroContract(unit->UpgradeGroup())) {
                refusal = Refusal{"INVENTORY_NO_ROOM_HERO_IN_QUEUE"};
            }
            break;
        }
        case PrizeType::SpecialAttack:
            storage = player.Inventory->SpecialAttack;
            if (!buildings.HasStarshipCommand()) {
                refusal = Refusal{"INVENTORY_NO_FLEET_COMMAND"};
            } else if (!FindsRoom(storage, unit)) {
                refusal = Refusal{"NOT_ENOUGH_SPACE"};
            }
            break;
        default:
            return 0;
    }
    if (refusal) {
        ShowRefusal(refusal->alertId);
        return GetUnitPrizeAmountRemaining(type, prizeId);
    }

    storage->ModifyItemAmount(unit->Uid(), 1);
    if (type == PrizeType::SpecialAttack) {
        prizes.ModifySpecialAttackAmount(prizeId, -1);
        Service::EventManager->SendEvent(EventId::StarshipMobilizedFromPrize, unit->Uid());
    } else {
        prizes.ModifyTroopAmount(prizeId, -1);
        if (type == PrizeType::Hero) {
            Service::EventManager->SendEvent(EventId::HeroMobilizedFromPrize, unit->Uid());
        } else {
            StorageSpreadUtils::UpdateAllStarportFullnessMeters();
        }
    }
    SendTransfer(prizeId, 1);
    ShowFeedback(successId, UnitName(unit), 1, type == PrizeType::Hero, animateFeedback, animatedFeedbackDelay);
    return GetUnitPrizeAmountRemaining(type, prizeId);
}

OrderedMap<std::string, Ref<TournamentRewardsVO>> TimedEventPrizeUtils::GetTierRewardMap(
    const std::string& rewardGroupId) {
    OrderedMap<std::string, Ref<TournamentRewardsVO>> tiers;
    for (TournamentRewardsVO* rewards : Service::StaticDataController->GetAll<TournamentRewardsVO>()) {
        if (rewards->TournamentRewardsId() == rewardGroupId && !tiers.contains(rewards->TournamentTier())) {
            tiers[rewards->TournamentTier()] = rewards;
        }
    }
    return tiers;
}

bool TimedEventPrizeUtils::TrySetupConflictEndedRewardView(const std::vector<std::string>& rewardUids, UXLabel* label,
                                                           UXSprite* sprite) {
    CrateVO* crate =
        rewardUids.empty() ? nullptr : Service::StaticDataController->GetOptional<CrateVO>(rewardUids.front());
    if (!crate) {
        return false;
    }
    label->SetText(LangUtils::GetCrateDisplayName(crate));
    RewardUtils::SetCrateIcon(sprite, crate, AnimState::Closed);
    return true;
}

void TimedEventPrizeUtils::TrySetupConflictItemRewardView(TournamentRewardsVO* rewards, const std::string& planetId,
                                                          UXLabel* prizeLabel, UXSprite* iconSprite,
                                                          UXSprite* crateSprite, UXElement* unitElement,
                                                          UXElement* basicElement, UXElement* advancedElement,
                                                          UXElement* eliteElement, UXLabel* crateCountLabel,
                                                          UXSprite* dataFragIcon, UXLabel* optionalUnitName) {
    if (planetId.empty()) {
        Service::Logger->Error("TimedEventPrizeUtils TrySetupConflictItemRewardView: a valid planet id is required");
        return;
    }
    Service::ProjectorManager->DestroyProjector(iconSprite);
    Service::ProjectorManager->DestroyProjector(crateSprite);

    const FactionType faction = Service::CurrentPlayer->Faction();
    const std::vector<std::string>* guaranteed = faction == FactionType::Rovuz    ? &rewards->RovuzGuaranteedRewards()
                                                 : faction == FactionType::Empire ? &rewards->EmpireGuaranteedRewards()
                                                                                  : nullptr;
    if (!guaranteed || guaranteed->empty()) {
        Service::Logger->Warn("no conflict rewards found in data");
        return;
    }
    const int32_t hq = Service::CurrentPlayer->Map->FindHighestHqLevel();
    CrateSupplyVO* supply = nullptr;
    for (const std::string& uid : *guaranteed) {
        auto* candidate = Service::StaticDataController->GetOptional<CrateSupplyVO>(uid);
        if (!candidate) {
            Service::Logger->WarnFormat(
                "TimedEventPrizeUtils: From TournamentRewardsVO {0} CrateSupplyVO Uid {1} not found", rewards->Uid(),
                uid);
            continue;
        }
        auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(planetId);
        if (!planet) {
            Service::Logger->WarnFormat("TimedEventPrizeUtils: Planet id '{0}' not found", planetId);
            continue;
        }
        if (UXUtils::IsValidCrateReward(candidate, planet, hq)) {
            supply = candidate;
            break;
        }
    }
    if (!supply) {
        Service::Logger->WarnFormat("no valid conflict reward found for '{0}'", rewards->Uid());
    } else {
        UXUtils::TrySetupItemQualityView(supply, unitElement, basicElement, advancedElement, eliteElement, nullptr);
        if (IGeometryVO* icon = GameUtils::GetIconVOFromCrateSupply(supply, hq)) {
            ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(icon, iconSprite);
            config->AnimPreference = AnimationPreference::AnimationPreferred;
            ProjectorUtils::GenerateProjector(config);
            const int32_t quality = GameUtils::GetShardQualityNumeric(supply);
            dataFragIcon->SetVisible(quality >= 0);
            if (quality >= 0) {
                dataFragIcon->SetSpriteName(Format(DATA_FRAG_ICON_QUALITY_FORMAT, quality));
            }
        } else {
            Service::Logger->ErrorFormat("Could not generate geometry for crate supply {0}", supply->Uid());
        }
        const int32_t amount = Service::InventoryCrateRewardController->GetRewardAmount(supply, hq);
        prizeLabel->SetVisible(amount >= 2);
        if (amount >= 2) {
            prizeLabel->SetText(
                Service::Lang->Get(CONFLICT_PRIZE_CRATE_MULTIPLIER, Service::Lang->ThousandsSeparated(amount)));
        }
        if (optionalUnitName) {
            optionalUnitName->SetText(Service::InventoryCrateRewardController->GetCrateSupplyRewardName(supply));
        }
    }

    if (crateCountLabel) {
        crateCountLabel->SetVisible(false);
    }
    const std::vector<std::string>& crateIds = rewards->CrateRewardIds();
    CrateVO* crate = crateIds.empty() ? nullptr : Service::StaticDataController->GetOptional<CrateVO>(crateIds.front());
    if (crateCountLabel && crateIds.size() > 1) {
        crateCountLabel->SetVisible(true);
        crateCountLabel->SetText(Service::Lang->Get(CONFLICT_PRIZE_CRATE_MULTIPLIER, std::ssize(crateIds)));
    }
    if (crate) {
        RewardUtils::SetCrateIcon(crateSprite, crate, AnimState::Idle);
        return;
    }
    Service::Logger->ErrorFormat("Missing crate reward meta data for tournament reward:{0}", rewards->Uid());
}

}  // namespace kelvos
