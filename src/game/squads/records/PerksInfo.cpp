/*
 * Turns JSON answers about perks and troop donations into records for the game. An answer enters
 * through PerksInfo, which builds a new PerksData from it, and that fills the activated perks and
 * the cooldown table. Data flows one way: ToJson logs a warning and writes nothing.
 */
#include "game/squads/records/PerksInfo.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void ActivatedPerkData::ToJson(Serializer&) const {
    Service::Logger->Warn("Attempting to inappropriately serialize ActivatedPerkData");
}

void ActivatedPerkData::FromObject(const Json& obj) {
    ReadIfString(obj, "perkId", PerkId);
    obj.Read("startTime", StartTime);
    obj.Read("endTime", EndTime);
}

void PerksData::ToJson(Serializer&) const {
    Service::Logger->Warn("Attempting to inappropriately serialize PerksData");
}

void PerksData::FromObject(const Json& obj) {
    if (const Json* activated = obj.Find("activatedPerks")) {
        ActivatedPerks = ReadEach<ActivatedPerkData>(*activated);
    }
    if (const Json* cooldowns = obj.Find("cooldowns")) {
        // Emptied first, so that a group whose cooldown is no longer sent drops out.
        Cooldowns.clear();
        for (const auto& [group, endTime] : cooldowns->Members()) {
            Cooldowns[group] = endTime.ToUInt();
        }
    }
    ReadStrictBool(obj, "hasActivatedFirstPerk", HasActivatedFirstPerk);
}

void PerksInfo::ToJson(Serializer&) const {
    Service::Logger->Warn("Attempting to inappropriately serialize PerksInfo");
}

void PerksInfo::FromObject(const Json& obj) {
    if (const Json* perks = obj.Find("perks")) {
        UpdatePerksData(*perks);
    }
}

void PerksInfo::UpdatePerksData(const Json& obj) {
    // A null answer drops the data, so readers of Perks must expect null.
    Perks = obj.IsNull() ? nullptr : ReadNew<PerksData>(obj);
}

void TroopDonationProgress::ToJson(Serializer&) const {
    Service::Logger->Warn("Attempting to inappropriately serialize TroopDonationInfo");
}

void TroopDonationProgress::FromObject(const Json& obj) {
    obj.Read("donationCount", DonationCount);
    obj.Read("lastTrackedDonationTime", LastTrackedDonationTime);
    obj.Read("repDonationCooldownEndTime", DonationCooldownEndTime);
}

// From 1000 to 4600 the duration is 3600. With the end before the start, say 100 and 40, the
// unsigned difference wraps and the cast makes it -60; the object is still built and the error
// logged.
CurrencyPerkEffectDataTO::CurrencyPerkEffectDataTO(float rateBonus, uint32_t start, uint32_t end)
    : RateBonus(rateBonus), StartTime(start), EndTime(end), Duration(static_cast<int32_t>(end - start)) {
    if (end < start) {
        Service::Logger->Error(Concat("Bad CurrencyPerkEffectDataTO time data: End ", end, " - Start ", start));
    }
}

}  // namespace kelvos
