/*
 * Declares a news feed tab that is driven entirely from outside: the base class calls its
 * overrides to create, open, close and destroy it, and three observer interfaces bring it events,
 * frame ticks and clock ticks. The setup helpers fill the carousel, the crate panel and the bottom
 * right panel, and the private click handlers act on the references those helpers share through
 * the fields. The observer interfaces are virtual bases, so if another base also inherits one
 * virtually, the tab still has a single copy of it.
 */
#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/events/newsfeed/AbstractTelvaneTab.h"

namespace kelvos {

// The members and parameters below use these types only through Ref or a pointer, so names are
// enough here. Code that calls their methods has to include the full definitions.
class CommandCenterVO;
class CrateData;
class CrateVO;
class GeometryProjector;
class CountdownControl;
class ScreenParticleFXCookie;
class ScreenParticleHandler;
class UXGrid;
class UXTable;

// The feed's first tab: the carousel of featured entries, the daily crate and the shard shop or squad war panel.
class CommandCenterTelvaneTab final : public AbstractTelvaneTab,
                                      public virtual IEventObserver,
                                      public virtual IViewFrameTimeObserver,
                                      public virtual IViewClockTimeObserver {
public:
    static constexpr int32_t BOTTOM_RIGHT_VIEW_SHARD_SHOP = 0;
    static constexpr int32_t BOTTOM_RIGHT_VIEW_SQUAD_WAR = 1;
    static constexpr int32_t MAX_SHARD_SHOP_ITEMS = 3;
    static constexpr float WARBOARD_TRANSITION_DELAY = 0.002f;
    static constexpr float DAILY_CRATE_PARTICLE_DELAY = 1.5f;
    static constexpr const char* ICON_QUALITY_INT = "Quality";
    static constexpr const char* DEFAULT_DAILY_CRATE_SHADOW = "shadow_dailycrate";
    static constexpr const char* DAILY_CRATE_ROOM_IMAGE = "supplycratefloor";
    static constexpr const char* FACTION_SPRITE_EMPIRE = "FactionEmpire";
    static constexpr const char* FACTION_SPRITE_ROVUZ = "FactionRovuz";

    // One argument is enough because the type has a default, and explicit stops a bare
    // TelvaneScreen pointer from turning into a tab unnoticed.
    explicit CommandCenterTelvaneTab(TelvaneScreen* screen,
                                     TelvaneControllerType type = TelvaneControllerType::CommandCenter);
    // The tab is built here, where its virtual methods can be reached.
    void OnCreated() override;

    void OnTabOpen() override;
    void OnTabClose() override;
    void FeaturedButton1Clicked(UXButton* button) override;
    void FeaturedButton2Clicked(UXButton* button) override;
    // An ordinary method, not the destructor: the object and its fields still exist when it
    // returns.
    void OnDestroyTab() override;
    std::string GetBITabName() const override;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    // The carousel: the dots follow it, and it moves on by itself while nobody touches it.
    void OnViewFrameTime(float dt) override;
    // The war phase's countdown.
    void OnViewClockTime(float dt) override;

    // Raises the developer-notes event and opens that tab; no control of the layout leads here.
    void LinkToDevNotes();

    // The field starts at 0, the shard shop value, so a result of 0 doesn't by itself show that
    // the panel has been set up.
    int32_t BottomRightViewType() const { return bottomRightViewType; }

private:
    bool IsPointerRestingOnCarousel() const;
    void HideUnusedVideoUI();
    void BuildCarousel();
    void AddFeaturedEntry(CommandCenterVO* entry, int32_t index);
    void SetupBottomRightPanel();
    void QuarterButtonSetup(CommandCenterVO* vo, UXTable* table, int32_t index, const std::string& btn);
    void SetupDailyCratePanel();
    void UpdateNextDailyCrateTimeLabel();
    void ShowDailyCrateParticleFX(CrateVO* crateType);
    // Takes no argument, so what it acts on has to come from fields such as particleHandler and
    // dailyParticleFx.
    void HideDailyCrateParticleFX();
    void SetupShardShopView();
    void SetupSquadWarInfo();
    void RefreshButtons(CommandCenterVO* entry);
    void HandleFeaturedButton(UXButton* button, int32_t btnIndex);
    void DestroyDailyCrateProjector();
    void DestroyShardProjectors();
    void DestroyFragmentCountdown();
    void RaiseFeatureEvent(const UXElement* item, const char* how);

    void OnGetCrateClicked(UXButton* button);
    void OnOpenCrateClicked(UXButton* button);
    // Both parameters have the same type, so swapping them would compile without a warning.
    void OnCrateInfoModalClosed(const Cookie& result, const Cookie& cookie);
    void OnFragmentStoreClicked(UXButton* button);
    void OnSquadWarBtnClicked(UXButton* button);
    void TransitionToWarBoard();
    void FeaturedItemDotClicked(UXCheckbox* dot, bool selected);
    void OnCenteredFinished(UXElement* element, int index);

    Ref<CrateData> dailyCrate;
    Ref<UXGrid> featureGrid;
    Ref<UXGrid> pageDotGrid;
    Ref<UXElement> newsItemFullTemplate;
    Ref<UXElement> newsItemHalfTemplate;
    Ref<UXElement> newsItemQuarterTemplate;
    // The call-to-action buttons of each entry and their labels, in button order; empty once destroyed.
    OrderedMap<std::string, std::vector<Ref<UXButton>>> ctaButtonList;
    // Runs parallel to ctaButtonList: the label of an entry's second button is at index 1 under
    // the same key. Changing one map without the other breaks that pairing.
    OrderedMap<std::string, std::vector<Ref<UXLabel>>> ctaLabelList;
    float featureSwipeTimer = 0.0f;
    Ref<UXElement> nextAutoElement;
    int32_t previousCarouselIndex = 0;
    int32_t bottomRightViewType = BOTTOM_RIGHT_VIEW_SHARD_SHOP;
    // All four phase ends start at 0, so a remaining time computed before they are filled comes
    // out negative: at time 500, 0 - 500 gives -500.
    int32_t endPrepPhaseTime = 0;
    int32_t endPrepGracePhaseTime = 0;
    int32_t endActionPhaseTime = 0;
    int32_t endActionGracePhaseTime = 0;

    Ref<UXElement> dailyCratePanel;
    Ref<UXElement> dailyCratePanelBG;
    Ref<UXSprite> dailyCrateSprite;
    Ref<UXLabel> nextCrateTimeLabel;
    Ref<UXTexture> crateShadow;
    Ref<GeometryProjector> dailyCrateProj;
    Ref<ScreenParticleHandler> particleHandler;
    Ref<ScreenParticleFXCookie> dailyParticleFx;

    // This group and fragmentStoreGroup are the alternatives that bottomRightViewType tells apart:
    // 1 for the war, 0 for the shop.
    Ref<UXElement> squadWarGroup;
    Ref<UXElement> fragmentStoreGroup;
    Ref<UXTexture> fragmentStoreTextureBG;
    Ref<UXGrid> gridFragmentContainer;
    std::vector<Ref<GeometryProjector>> shardProjectors;
    Ref<CountdownControl> fragmentCountdown;
    bool observingClock = false;
    bool destroyed = false;
};

}  // namespace kelvos
