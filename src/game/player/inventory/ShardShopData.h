#pragma once

namespace kelvos {

class CrateSupplyVO;
class ShardShopSeriesVO;

// The shard shop as the server last offered it.
class ShardShopData final : public Object {
public:
    static constexpr int32_t SLOT_COUNT = 5;

    Ref<ShardShopSeriesVO> ActiveSeries;
    std::string CurrentSeriesPeriod;
    uint32_t Expiration = 0;
    OrderedMap<std::string, Ref<CrateSupplyVO>> ShardOffers;  // by slot id
    std::array<OrderedMap<std::string, int32_t>, SLOT_COUNT> Purchases;
    float OffsetMinutes = 0;

    ShardShopData* Copy() const;
    bool HasOfferChanged(ShardShopData* other) const;
};

}  // namespace kelvos
