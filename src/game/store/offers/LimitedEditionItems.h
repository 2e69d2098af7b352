#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/AlertScreen.h"

namespace kelvos {

class CountdownControl;
class CurrentPlayer;
class ILimitedEditionItemVO;
class JewelControl;
class LimitedEditionItemVO;
class StickerVO;
class StoreScreen;

// Keeps the records of one scheduled kind that are live for the player now, and checks again at the next start
// or end among them. It works only in the states that may update the home base.
class LimitedEditionItemControllerBase : public Object, public virtual IEventObserver {
public:
    static constexpr int64_t MAX_TIMER_SECONDS = 431999;

    LimitedEditionItemControllerBase();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    virtual void UpdateValidItems() = 0;
    virtual bool IsValidForPlayer(const ILimitedEditionItemVO* vo, CurrentPlayer* player) const;

    void StartUpdating();
    void StopUpdating();

protected:
    // Rebuilds the list from the static data's records of type T, and schedules the next check.
    template <class T>
    void UpdateValidItemsOf(std::vector<Ref<T>>& valid);
    template <class T>
    static const std::vector<T*>& GetAllItems();

    uint32_t nextUpdateTimer = 0;

private:
    void ScheduleNextUpdate(int64_t seconds);

    bool updating = false;
};

// The limited-edition items that the store sells to this player's faction just now.
class LimitedEditionItemController final : public LimitedEditionItemControllerBase {
public:
    LimitedEditionItemController();

    void UpdateValidItems() override;
    bool IsValidForPlayer(const ILimitedEditionItemVO* vo, CurrentPlayer* player) const override;

    std::vector<Ref<LimitedEditionItemVO>> ValidLEIs;
};

// Picks the sale sticker for each place in the store.
class StickerController final : public LimitedEditionItemControllerBase {
public:
    StickerController();

    void UpdateValidItems() override;
    // The live sticker of the type with the lowest priority; the first of equal ones. Null when none.
    StickerVO* GetStoreStickerToDisplay(StickerType type);
    std::string GetFactionBasedTextureAsset(const StickerVO* sticker) const;

    std::vector<Ref<StickerVO>> ValidLEIs;
};

// Asks before a limited-edition item is bought.
class LimitedEditionItemPurchaseConfirmationScreen final : public AlertScreen {
public:
    static LimitedEditionItemPurchaseConfirmationScreen* ShowModal(LimitedEditionItemVO* leiVO,
                                                                   OnScreenModalResult onModalResult,
                                                                   const Cookie& cookie);

    explicit LimitedEditionItemPurchaseConfirmationScreen(LimitedEditionItemVO* leiVO);

protected:
    void SetupControls() override;

private:
    Ref<LimitedEditionItemVO> item;
};

// Puts the sale stickers on the store's category buttons, and takes them off again when they end.
class ShopStickerViewModule final : public Object {
public:
    static constexpr float DETAILS_ALPHA = 0.5f;
    static constexpr float INNER_GLOW_ALPHA = 0.4f;
    static constexpr std::array STICKER_TABS = {StoreTab::Fragments, StoreTab::Treasure, StoreTab::Structures,
                                                StoreTab::Turrets, StoreTab::Crystals};

    explicit ShopStickerViewModule(StoreScreen* screen);

    void SetupStickers();
    void SetupSticker(StoreTab tab);
    // Once a second while the start page shows.
    void CheckForStickerExpiration();
    bool HasTextureOverrideAvailable(StoreTab tab) const;
    static StickerType GetStickerTypeFromStoreTab(StoreTab tab);

private:
    void SetupTabSticker(JewelControl* jewel, StoreTab tab);
    void SetupTreasureSticker(JewelControl* jewel);
    void SetupCrystalsSticker(JewelControl* jewel);
    void SetupStickerVisuals(StoreTab tab, const StickerVO* sticker);
    void HideStickerVisuals(StoreTab tab);
    void ColorElement(const std::string& name, const std::string& hexColor, float alpha);
    std::string OverrideTextureOf(const StickerVO* sticker) const;

    Weak<StoreScreen> parentStoreScreen;
    std::map<StoreTab, Ref<JewelControl>> tabStickers;
    OrderedMap<std::string, std::string> orginalUIColors;
    OrderedMap<std::string, std::string> orginalTextureNames;
    Ref<CountdownControl> crystalsCountdown;
};

}  // namespace kelvos
