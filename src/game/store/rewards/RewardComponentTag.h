#pragma once

namespace kelvos {

class IGeometryVO;

KELVOS_ENUM(RewardType, Currency, Troop, Building, BuilderKobit, Protection, Invalid);

// One item of a reward, ready to be shown on a card.
struct RewardComponentTag {
    // Heroes, starships and champions count as troops.
    RewardType Type = RewardType::Currency;
    std::string RewardAssetName;
    Ref<IGeometryVO> RewardGeometryConfig;
    // Both already localized.
    std::string RewardName;
    std::string Quantity;
    int Order = 0;
};

}  // namespace kelvos
