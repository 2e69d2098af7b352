#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class LimitedEditionItemVO;
class StickerVO;
class StoreScreen;

// Knows which limited-edition items are on sale to this player now.
class LimitedEditionItemController final : public Object {
public:
    LimitedEditionItemController();

    std::vector<Ref<LimitedEditionItemVO>> ValidLEIs;
};

// Picks the sale sticker for each place in the store.
class StickerController final : public Object {
public:
    StickerController();

    StickerVO* GetStoreStickerToDisplay(StickerType type) const;
};

// Puts the sale stickers on the store's category buttons.
class ShopStickerViewModule final : public Object {
public:
    explicit ShopStickerViewModule(StoreScreen* screen);

    void SetupStickers();
    void CheckForStickerExpiration();
    bool HasTextureOverrideAvailable(StoreTab tab) const;
};

}  // namespace kelvos
