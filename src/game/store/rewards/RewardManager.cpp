/*
 * Hands a reward to the current player, and describes rewards as text or as a type and icon. Both
 * grant entry points meet in the overload that takes a record: it checks for room through
 * RewardUtils, then grants, refuses with an alert, or asks the player first. A yes comes back
 * through ForceCurrencyRewardUsage, which runs the same grant again without the currency check.
 * The text methods all end in GetRewardStringInternal, which collects the parts in a RewardLine
 * and joins them with commas.
 */
#include "game/store/rewards/RewardManager.h"

#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/player/values/ValueHolders.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/rewards/RewardEntry.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/YesNoScreen.h"

namespace kelvos {

namespace {

// Builds a reward's one-line text, part by part.
class RewardLine {
public:
    RewardLine(std::string pattern, bool withLevel) : pattern(std::move(pattern)), withLevel(withLevel) {}

    // An amount of 0 means there is nothing to count, so the bare name is used. With the pattern
    // "{1} {0}", the name "Credits" and 0 give "Credits", while 500 gives "500 Credits".
    void AppendRewardString(const std::string& name, int amount) {
        parts.push_back(amount == 0 ? name : Format(pattern, name, Service::Lang->ThousandsSeparated(amount)));
    }

    // The wording depends on the player's levels at the time of the call: a record that the level
    // map already has reads as an upgrade, otherwise as a new unlock.
    void AppendUnlockString(const std::string& name, IUpgradeableVO* record, LevelMap* levels) {
        parts.push_back(Service::Lang->Get(levels->Has(record) ? "UPGRADE_UNIT" : "LABEL_CAMPAIGN_UNLOCKS", name));
    }

    // The two lists are written differently: unlocks are bare uids and are looked up as they
    // stand, while amounts are "uid:amount" cells that have to be parsed first.
    template <class UnitRecord>
    void AppendUnits(const StringList& unlocks, const StringList& amounts, LevelMap* levels) {
        Lang* lang = Service::Lang;
        for (const std::string& uid : unlocks) {
            auto* unit = Service::StaticDataController->Get<UnitRecord>(uid);
            AppendUnlockString(UXUtils::GetTooltipTextForUpgradeableVO(unit), unit, levels);
        }
        for (const RewardEntry& entry : RewardEntry::ParseAll(amounts)) {
            auto* unit = Service::StaticDataController->Get<UnitRecord>(entry.uid);
            const std::string name = UXUtils::GetTooltipTextForUpgradeableVO(unit);
            // Name and level are joined first and then passed as the pattern's {0}, so the
            // caller's pattern needs no place of its own for the level.
            AppendRewardString(
                withLevel ? lang->Get("AMOUNT_AND_NAME", name, lang->Get("lcfly_level", unit->Lvl())) : name,
                entry.amount);
        }
    }

    std::string Joined() const { return Text::Join(parts, ", "); }

private:
    std::string pattern;
    bool withLevel;
    std::vector<std::string> parts;
};

// Serves both kinds of list: "trooper:5" gives "trooper", and a bare uid has no ':' to split at
// and comes back whole. The list must not be empty, since front() is taken unchecked.
std::string FirstRewardUid(const StringList& entries) {
    return RewardUtils::ParsePairedStrings(entries.front(), ':').front();
}

}  // namespace

// The instance registers itself, so constructing another one would replace it for everyone who
// goes through Service.
RewardManager::RewardManager() {
    Service::RewardManager = this;
}

void RewardManager::TryAndGrantReward(const std::string& rewardUid, SuccessCallback onSuccess, const Cookie& cookie,
                                      bool checkCurrencyCapacity) {
    if (!rewardUid.empty()) {
        TryAndGrantReward(Service::StaticDataController->Get<RewardVO>(rewardUid), std::move(onSuccess), cookie,
                          checkCurrencyCapacity);
    }
}

// Nothing is returned, and the outcome may still be open when this returns because a question is
// on screen. Callers must put whatever depends on the reward into `onSuccess`.
void RewardManager::TryAndGrantReward(RewardVO* vo, SuccessCallback onSuccess, const Cookie& cookie,
                                      bool checkCurrencyCapacity) {
    // What has come due goes first, as the server hands it over before each command: a unit that ends in the second of
    // the grant, or that a dismissal has just let go on, takes its room before the reward does. Not in a battle or a
    // visit, where nothing comes out on either side until the player is home.
    const GameStateMachine* states = Service::GameStateMachine;
    // The state machine, a current IGameState and the support controller may each be absent. Then
    // only the delivery is skipped and the grant goes on.
    if (const auto* state = states ? states->CurrentStateAs<IGameState>() : nullptr;
        state && state->CanUpdateHomeContracts() && Service::ISupportController) {
        Service::ISupportController->DeliverDueContracts();
    }
    // The whole reward is tested before any of it is handed out, so a refusal never leaves it half
    // granted.
    const RewardabilityResult fit =
        RewardUtils::CanPlayerHandleReward(Service::CurrentPlayer, vo, checkCurrencyCapacity);
    if (fit.CanAward) {
        RewardUtils::GrantReward(Service::CurrentPlayer, vo);
        onSuccess(cookie);
        return;
    }

    // The reason serves twice: as the text key of the message and, below, to choose between an
    // alert and a question.
    const std::string message = Service::Lang->Get(fit.Reason);
    // Only a lack of currency room is put to the player, because GrantCurrency can cut an amount
    // down to what fits: with room for 300, a reward of 500 credits pays 300. Units are not cut
    // down, so for them the alert ends the matter.
    if (fit.Reason != RewardUtils::INVENTORY_NO_ROOM) {
        AlertScreen::ShowModal(false, std::nullopt, message);
        return;
    }
    // The answer comes in a later call, so the tag carries everything needed to start the grant
    // again: the record, the callback and the caller's own cookie.
    auto* tag = New<RewardTag>();
    tag->Vo = vo;
    tag->GlobalSuccess = std::move(onSuccess);
    tag->Cookie = cookie;
    YesNoScreen::ShowModal(Service::Lang->Get("INVENTORY_NO_ROOM_TITLE"), message, false,
                           Bind(this, &RewardManager::ForceCurrencyRewardUsage), tag);
}

// An empty result drops the grant and `onSuccess` is never run. Otherwise the false passed on
// turns off the currency test, so the same question cannot come up twice. Room for units is tested
// afresh, as it may have changed while the question was open, and the player can still get an
// alert.
void RewardManager::ForceCurrencyRewardUsage(const Cookie& result, const Cookie& cookie) {
    if (result) {
        const auto* tag = cookie.As<RewardTag>();
        TryAndGrantReward(tag->Vo, tag->GlobalSuccess, tag->Cookie, false);
    }
}

// Decides by what is absent, namely unlocks and units. The currency list itself is not read, so a
// reward with no entries at all also gives true.
bool RewardManager::IsRewardOnlySoftCurrency(const std::string& rewardUid) const {
    if (rewardUid.empty()) {
        return true;
    }
    auto* reward = Service::StaticDataController->Get<RewardVO>(rewardUid);
    return !RewardUtils::IsUnlockReward(reward) && reward->TroopRewards().empty() && reward->HeroRewards().empty() &&
           reward->SpecialAttackRewards().empty();
}

// For an empty uid `config` becomes null but `type` is left as it was, so the caller should set
// `type` beforehand. Otherwise the first non-empty list in the order below decides: buildings,
// troops and heroes, starships, then currency.
void RewardManager::GetFirstRewardAssetName(const std::string& rewardUid, RewardType& type,
                                            IGeometryVO*& config) const {
    config = nullptr;
    if (rewardUid.empty()) {
        return;
    }
    StaticDataController* data = Service::StaticDataController;
    const RewardVO& reward = *data->Get<RewardVO>(rewardUid);
    if (!reward.BuildingUnlocks().empty()) {
        type = RewardType::Building;
        config = data->Get<BuildingTypeVO>(reward.BuildingUnlocks().front());
        return;
    }

    // Set ahead of both loops because starships are shown as troops too. If neither loop finds a
    // unit, the value is overwritten further down.
    type = RewardType::Troop;
    // The order of the lists is the priority: with "a:5" in the troop rewards and "b" in the hero
    // unlocks, the result is a.
    for (const StringList* troops :
         {&reward.TroopUnlocks(), &reward.TroopRewards(), &reward.HeroUnlocks(), &reward.HeroRewards()}) {
        if (!troops->empty()) {
            config = data->Get<TroopTypeVO>(FirstRewardUid(*troops));
            return;
        }
    }
    for (const StringList* starships : {&reward.SpecialAttackRewards(), &reward.SpecialAttackUnlocks()}) {
        if (!starships->empty()) {
            config = data->Get<SpecialAttackTypeVO>(FirstRewardUid(*starships));
            return;
        }
    }

    // Reached only when the reward has no building unlocks and no units. One that holds just
    // shards, for example, ends as Invalid with a null `config`.
    type = reward.CurrencyRewards().empty() ? RewardType::Invalid : RewardType::Currency;
    if (type == RewardType::Currency) {
        config = UXUtils::GetDefaultCurrencyIconVO(FirstRewardUid(reward.CurrencyRewards()));
    }
}

std::string RewardManager::GetRewardString(const std::string& rewardUid) const {
    if (rewardUid.empty()) {
        return "";
    }
    return GetRewardString(Service::StaticDataController->Get<RewardVO>(rewardUid),
                           Service::Lang->Get("SupplyRewardFormat"));
}

std::string RewardManager::GetRewardString(RewardVO* vo, const std::string& pattern) const {
    return GetRewardStringInternal(vo, pattern, false);
}

std::string RewardManager::GetRewardStringWithLevel(RewardVO* vo, const std::string& pattern) const {
    return GetRewardStringInternal(vo, pattern, true);
}

// The order of the calls is the order of the text. Kobits, instant buildings and instant upgrades
// add no part to it.
std::string RewardManager::GetRewardStringInternal(RewardVO* vo, const std::string& pattern, bool withLevel) const {
    const UnlockedLevelData& levels = *Service::CurrentPlayer->UnlockedLevels;
    RewardLine line(pattern, withLevel);
    for (const RewardEntry& entry : RewardEntry::ParseAll(vo->CurrencyRewards())) {
        // A currency's text key is its uid in capitals: "credits" is looked up as "CREDITS".
        line.AppendRewardString(Service::Lang->Get(Text::ToUpper(entry.uid)), entry.amount);
    }
    for (const RewardEntry& entry : RewardEntry::ParseAll(vo->ShardRewards())) {
        line.AppendRewardString(LangUtils::GetEquipmentDisplayNameById(entry.uid), entry.amount);
    }
    for (const std::string& uid : vo->BuildingUnlocks()) {
        auto* building = Service::StaticDataController->Get<BuildingTypeVO>(uid);
        line.AppendUnlockString(LangUtils::GetBuildingDisplayName(building), building, levels.Buildings);
    }
    line.AppendUnits<TroopTypeVO>(vo->TroopUnlocks(), vo->TroopRewards(), levels.Troops);
    // Heroes are troop records and share the troops' level map; only their lists are separate.
    line.AppendUnits<TroopTypeVO>(vo->HeroUnlocks(), vo->HeroRewards(), levels.Troops);
    line.AppendUnits<SpecialAttackTypeVO>(vo->SpecialAttackUnlocks(), vo->SpecialAttackRewards(), levels.Starships);
    return line.Joined();
}

}  // namespace kelvos
