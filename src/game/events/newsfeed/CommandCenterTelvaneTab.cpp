/*
 * Runs the feed's news tab: a carousel of entries with page dots and action buttons, a daily crate
 * panel, and a corner that shows the shard shop or the squad war. OnCreated builds the carousel
 * and the corner; OnTabOpen adds the crate panel, the particles and the frame updates. Frame time
 * then moves the carousel, clock time counts down the war phase, and events rebuild the crate
 * panel or the corner. An entry's uid names its item, dot and buttons, and its record travels in
 * the tags. OnDestroyTab releases projectors, lists and observers.
 */
#include "game/events/newsfeed/CommandCenterTelvaneTab.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/core/utils/DateUtils.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Spending.h"
#include "game/events/TelvaneController.h"
#include "game/events/TelvaneScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/shards/ShardShopController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/CountdownControl.h"
#include "game/ui/framework/controls/ScreenParticleHandler.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/camera/UiCamera.h"
#include "runtime/widgets/lists/ScrollView.h"

namespace kelvos {
namespace {

// Share buttons carry an icon of the service that they post to.
constexpr const char* FACEBOOK_CTA = "tq_facebook_cta";
constexpr const char* TWITTER_CTA = "tq_twitter_cta";
constexpr const char* BI_TAB_NAME = "command_center";

// Ties a layout to the names of its template and parts, so that AddFeaturedEntry can fill all
// layouts with the same code. Only the buttons differ: an empty button name sends the entry to
// QuarterButtonSetup.
struct EntryLayout {
    const char* templateName;
    const char* titleLabel;
    const char* bodyLabel;
    const char* image;
    // Empty where the buttons are built in a table.
    const char* button;
    // Read only where `button` is not empty.
    const char* buttonLabel;
};

// By the entry's `Layout`, from 1.
constexpr std::array<EntryLayout, 3> ENTRY_LAYOUTS = {{
    {"NewsItemFull", "NewsItemFullTitleLabel", "NewsItemFullBodyLabel", "NewsItemFullImage", "NewsItemFullBtnAction",
     "NewsItemFullBtnActionLabel"},
    {"NewsItemHalf", "NewsItemHalfTitleLabel", "NewsItemHalfBodyLabel", "NewsItemHalfImage", "NewsItemHalfBtnAction",
     "NewsItemHalfBtnActionLabel"},
    {"NewsItemQuarter", "NewsItemQuarterTitleLabel", "NewsItemQuarterBodyLabel", "NewsItemQuarterImage", "", ""},
}};

// These buttons sit inside the quarter entry, so cloning the entry appends its uid to their names.
// QuarterButtonSetup therefore looks them up with that suffix, not by the bare names.
constexpr const char* QUARTER_LAYOUT_TABLE = "NewsItemQuarterTable";
constexpr const char* QUARTER_BUTTON = "NewsItemQuarterBtnAction";
constexpr const char* QUARTER_BUTTON_LABEL = "NewsItemQuarterBtnActionLabel";
constexpr const char* QUARTER_ICON_BUTTON = "NewsItemQuarterBtnActionIconOption";
constexpr const char* QUARTER_ICON_BUTTON_LABEL = "NewsItemQuarterBtnActionIconOptionLabel";
constexpr const char* QUARTER_ICON_BUTTON_SPRITE = "NewsItemQuarterBtnActionIconOptionSprite";

// The elements of the feed's layout that belong to tabs this one has no use for.
constexpr std::array UNUSED_VIDEO_ELEMENTS = {
    "VideoPanelFeaturedLabel",        "VideoPanelTitleLabel",
    "VideoPanelCreatorLabel",         "VideoClippingPanel",
    "VideoPanelBGUserTypeMoreVideos", "VideoPanelLabelUserTypeMoreVideos",
    "MakerContainerErrorMsgCC",       "BtnMoreVideosCCTab",
    "LeadersPanelContainer",
};

// What the squad war panel shows in each phase of the war.
struct WarPhaseView {
    // Preparation and action share the group "WarPrepAction" and differ only in the text of the
    // button.
    const char* group;
    const char* buttonLabel;
};

// A grace phase looks like the phase it belongs to. Null means that the status has no view, and
// SetupSquadWarInfo then shows none of the three groups. The result points into a static table, so
// it stays valid and is not to be freed.
const WarPhaseView* ViewOfWarPhase(SquadWarStatusType status) {
    static const std::array<WarPhaseView, 4> VIEWS = {{
        {"WarStart", "WAR_START_TITLE"},
        {"WarPrepAction", "WAR_TELVANE_PREPARE"},
        {"WarPrepAction", "WAR_TELVANE_ACTION"},
        {"WarReward", "WAR_END_NEWSPAPER_CTA"},
    }};
    switch (status) {
        case SquadWarStatusType::PhaseOpen:
            return &VIEWS[0];
        case SquadWarStatusType::PhasePrep:
        case SquadWarStatusType::PhasePrepGrace:
            return &VIEWS[1];
        case SquadWarStatusType::PhaseAction:
        case SquadWarStatusType::PhaseActionGrace:
            return &VIEWS[2];
        case SquadWarStatusType::PhaseCooldown:
            return &VIEWS[3];
    }
    return nullptr;
}

// The constant that names the panel's picture in a phase, for an Empire player or anybody else.
const std::string& WarTextureConstant(SquadWarStatusType status, bool empire) {
    // Static because the function returns a reference; the empty name tells the caller to leave
    // the picture alone.
    static const std::string NONE;
    switch (status) {
        case SquadWarStatusType::PhaseOpen:
            return empire ? GameConstants::TELVANE_TEXTURE_WAR_EMPIRE_OPEN
                          : GameConstants::TELVANE_TEXTURE_WAR_ROVUZ_OPEN;
        case SquadWarStatusType::PhasePrep:
        case SquadWarStatusType::PhasePrepGrace:
            return empire ? GameConstants::TELVANE_TEXTURE_WAR_EMPIRE_PREP
                          : GameConstants::TELVANE_TEXTURE_WAR_ROVUZ_PREP;
        case SquadWarStatusType::PhaseAction:
        case SquadWarStatusType::PhaseActionGrace:
            return empire ? GameConstants::TELVANE_TEXTURE_WAR_EMPIRE_ACTION
                          : GameConstants::TELVANE_TEXTURE_WAR_ROVUZ_ACTION;
        case SquadWarStatusType::PhaseCooldown:
            return empire ? GameConstants::TELVANE_TEXTURE_WAR_EMPIRE_COOLDOWN
                          : GameConstants::TELVANE_TEXTURE_WAR_ROVUZ_COOLDOWN;
    }
    return NONE;
}

const char* FactionSprite(FactionType faction) {
    // Anything but Rovuz gets the Empire sprite.
    return faction == FactionType::Rovuz ? CommandCenterTelvaneTab::FACTION_SPRITE_ROVUZ
                                         : CommandCenterTelvaneTab::FACTION_SPRITE_EMPIRE;
}

// Null when the player, the prizes or the crates are not there, so that callers have a single test
// to make.
InventoryCrates* PlayerCrates() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    return player && player->Prizes ? player->Prizes->Crates.Get() : nullptr;
}

// Null stands both for a crate that is not ready and for a missing inventory; the panel shows its
// waiting state in either case.
CrateData* AvailableDailyCrate() {
    const InventoryCrates* crates = PlayerCrates();
    return crates ? crates->GetDailyCrateIfAvailable() : nullptr;
}

SquadWarManager* WarManager() {
    return Service::SquadController ? Service::SquadController->WarManager.Get() : nullptr;
}

CommandCenterVO* EntryOf(const UXElement* element) {
    // A tag of another type gives null too: a page dot, which is tagged with a number, has no
    // entry here.
    return element ? element->Tag.TryAs<CommandCenterVO>() : nullptr;
}

// The quality that a shard card shows: that of the shard, or of the player's equipment for equipment shards.
int32_t CardQuality(const CrateSupplyVO* supply) {
    // The result goes to the card's animator as an integer. A record that is not found gives 0, as
    // does a supply that is no shard.
    switch (supply->Type()) {
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack: {
            const ShardVO* shard = Service::StaticDataController->GetOptional<ShardVO>(supply->RewardUid());
            return shard ? ToInt(shard->Quality()) : 0;
        }
        case SupplyType::Shard: {
            const EquipmentVO* equipment = ArmoryUtils::GetCurrentEquipmentDataByID(supply->RewardUid());
            return equipment ? ToInt(equipment->Quality()) : 0;
        }
        default:
            return 0;
    }
}

}  // namespace

CommandCenterTelvaneTab::CommandCenterTelvaneTab(TelvaneScreen* screen, TelvaneControllerType type)
    : AbstractTelvaneTab(screen, type) {}

void CommandCenterTelvaneTab::OnCreated() {
    AbstractTelvaneTab::OnCreated();
    // A tab that stands for its kind, as the feed's badges use one, has no screen to build on.
    if (!screen) {
        return;
    }
    InitializeTab("CommandCenterTab", "tq_commandcenter_tab");
    // Read now, but shown only when the tab opens: SetupDailyCratePanel chooses between the open
    // button and the countdown by this field.
    dailyCrate = AvailableDailyCrate();
    ctaButtonList.clear();
    ctaLabelList.clear();
    HideUnusedVideoUI();

    const ElementScope ui(screen.Get());
    dailyCratePanel = ui.Element("PanelGroupDailyCrate");
    dailyCratePanelBG = ui.Element("PanelBgDailyCrate");
    dailyCrateSprite = ui.Sprite("SpriteDailyCrateImage");
    nextCrateTimeLabel = ui.Label("LabelCountdownDailyCrate");
    crateShadow = ui.Texture("TextureShadowDailyCrate");
    // Both parts stay hidden until SetupDailyCratePanel shows them on opening.
    dailyCratePanel->SetVisible(false);
    dailyCratePanelBG->SetVisible(false);
    featureSwipeTimer = 0.0f;

    squadWarGroup = ui.Element("SquadWarGroup");
    fragmentStoreGroup = ui.Element("FragmentStoreGroup");
    fragmentStoreTextureBG = ui.Texture("TextureFragmentStoreBackground");
    // Fills the corner already at creation, and subscribes to changes of the shard offer.
    SetupBottomRightPanel();

    BuildCarousel();
}

void CommandCenterTelvaneTab::HideUnusedVideoUI() {
    const ElementScope ui(screen.Get());
    for (const char* name : UNUSED_VIDEO_ELEMENTS) {
        ui.Hide(name);
    }
}

void CommandCenterTelvaneTab::BuildCarousel() {
    const ElementScope ui(screen.Get());
    pageDotGrid = ui.Grid("PageDotGrid", "PageDot");
    // Unlike the dots, the carousel gets no template here, as its items are cloned from three
    // different ones.
    featureGrid = ui.Grid("FeaturePanelGrid");
    // Tells the tab that a scroll has come to rest, which ends the time in which page changes
    // count as automatic.
    featureGrid->SetCenteredFinishedCallback(Bind(this, &CommandCenterTelvaneTab::OnCenteredFinished));
    newsItemFullTemplate = ui.Element(ENTRY_LAYOUTS[0].templateName);
    newsItemHalfTemplate = ui.Element(ENTRY_LAYOUTS[1].templateName);
    newsItemQuarterTemplate = ui.Element(ENTRY_LAYOUTS[2].templateName);
    // The share button's template too, which a quarter entry without one would otherwise show.
    for (UXElement* element : {newsItemFullTemplate.Get(), newsItemHalfTemplate.Get(), newsItemQuarterTemplate.Get(),
                               ui.Element(QUARTER_BUTTON), ui.Element(QUARTER_ICON_BUTTON)}) {
        element->SetVisible(false);
    }

    const TelvaneController* feed = Service::TelvaneController;
    // A copy: building an entry may call out.
    const std::vector<Ref<CommandCenterVO>> entries = feed && feed->CommandCenterController
                                                          ? feed->CommandCenterController->FeaturedItems
                                                          : std::vector<Ref<CommandCenterVO>>();
    for (int32_t index = 0; index < CountOf(entries); ++index) {
        AddFeaturedEntry(entries[index], index);
    }

    ui.Texture("TextureBgDailyCrate")->LoadTexture(DAILY_CRATE_ROOM_IMAGE);
    pageDotGrid->RepositionItems();
    pageDotGrid->CenterElementsInPanel();
    featureGrid->RepositionItemsFrameDelayed();
}

void CommandCenterTelvaneTab::AddFeaturedEntry(CommandCenterVO* entry, int32_t index) {
    const int32_t layout = entry->Layout();
    // Layouts 1 to 3 are known. An entry with 0 or 4 is logged and skipped before anything is
    // cloned, so it gets neither an item nor a dot, and the two grids keep the same order.
    if (layout < 1 || layout > CountOf(ENTRY_LAYOUTS)) {
        Service::Logger->Warn(Concat("Telvane Command Layout: ", layout, " not supported."));
        return;
    }
    const EntryLayout& look = ENTRY_LAYOUTS[layout - 1];
    const std::string& uid = entry->Uid();
    // In the order of ENTRY_LAYOUTS, so that layout - 1 picks the template and the names together:
    // layout 2 takes index 1, the half entry.
    UXElement* templates[] = {newsItemFullTemplate.Get(), newsItemHalfTemplate.Get(), newsItemQuarterTemplate.Get()};
    UXElement* item = featureGrid->CloneItem(uid, templates[layout - 1]);
    featureGrid->GetSubElement<UXLabel>(uid, look.titleLabel)->SetText(lang->Get(entry->TitleText()));
    featureGrid->GetSubElement<UXLabel>(uid, look.bodyLabel)->SetText(lang->Get(entry->BodyText()));
    // The picture is left to the timer that InitializeTab started, which is why the carousel is
    // built after that call. An entry without an image is passed over by DeferTexture.
    DeferTexture(featureGrid->GetSubElement<UXTexture>(uid, look.image), entry->Image());

    // Tests the first character, which is the terminator for the empty name of layout 3. Full and
    // half entries have one fixed button and use only the entry's first action.
    if (*look.button) {
        auto* button = featureGrid->GetSubElement<UXButton>(uid, look.button);
        auto* label = featureGrid->GetSubElement<UXLabel>(uid, look.buttonLabel);
        // The single button stands at place 0, which RefreshButtons turns back into button index
        // 1.
        ctaButtonList[uid] = {button};
        ctaLabelList[uid] = {label};
        PrepareButton(entry, 1, button, label);
    } else {
        auto* table = featureGrid->GetSubElement<UXTable>(uid, QUARTER_LAYOUT_TABLE);
        if (!entry->Btn1().empty()) {
            QuarterButtonSetup(entry, table, 1, entry->Btn1());
        }
        if (!entry->Btn2().empty()) {
            QuarterButtonSetup(entry, table, 2, entry->Btn2());
        }
        // The table is laid out a frame later, after its buttons have been added.
        table->RepositionItemsFrameDelayed();
    }

    featureGrid->AddItem(item, index);
    // EntryOf reads this tag to find the swipe interval and the uid for events when the item is
    // centred.
    item->Tag = entry;
    UXElement* dot = pageDotGrid->CloneTemplateItem(uid);
    pageDotGrid->AddItem(dot, index);
    dot->Tag = index;
    if (auto* checkbox = Cast<UXCheckbox>(dot)) {
        checkbox->OnSelected = Bind(this, &CommandCenterTelvaneTab::FeaturedItemDotClicked);
    }
    if (index == 0) {
        // The first entry is in view without a scroll, so its event is raised here and counted as
        // automatic.
        RaiseFeatureEvent(item, "auto");
    }
}

void CommandCenterTelvaneTab::QuarterButtonSetup(CommandCenterVO* vo, UXTable* table, int32_t index,
                                                 const std::string& btn) {
    const std::string& uid = vo->Uid();
    std::vector<Ref<UXButton>>& buttons = ctaButtonList[uid];
    std::vector<Ref<UXLabel>>& labels = ctaLabelList[uid];
    // Uid and index together tell the two buttons of an entry apart: "news7" with index 2 gives
    // "news72".
    const std::string itemId = Concat(uid, index);

    UXButton* button = nullptr;
    UXLabel* label = nullptr;
    if (btn == FACEBOOK_CTA || btn == TWITTER_CTA) {
        // The template is chosen per button, right before cloning, because the two buttons of one
        // entry may need different ones: a share button with an icon next to a plain one.
        table->SetTemplateItem(UXUtils::FormatAppendedName(QUARTER_ICON_BUTTON, uid));
        button = Cast<UXButton>(table->CloneTemplateItem(itemId));
        label = table->GetSubElement<UXLabel>(itemId, UXUtils::FormatAppendedName(QUARTER_ICON_BUTTON_LABEL, uid));
        table->GetSubElement<UXSprite>(itemId, UXUtils::FormatAppendedName(QUARTER_ICON_BUTTON_SPRITE, uid))
            ->SetSpriteName(btn == FACEBOOK_CTA ? "icoFacebook" : "icoTwitter");
    } else {
        table->SetTemplateItem(UXUtils::FormatAppendedName(QUARTER_BUTTON, uid));
        button = Cast<UXButton>(table->CloneTemplateItem(itemId));
        label = table->GetSubElement<UXLabel>(itemId, UXUtils::FormatAppendedName(QUARTER_BUTTON_LABEL, uid));
    }
    // Both are added even if the cast gave null, so that the two lists keep the same length;
    // PrepareButton ignores a null button or label.
    buttons.emplace_back(button);
    labels.emplace_back(label);
    if (button) {
        table->AddItem(button, table->Count());
    }
    PrepareButton(vo, index, button, label);
}

void CommandCenterTelvaneTab::FeaturedButton1Clicked(UXButton* button) {
    HandleFeaturedButton(button, 1);
}

void CommandCenterTelvaneTab::FeaturedButton2Clicked(UXButton* button) {
    HandleFeaturedButton(button, 2);
}

// Shared by both click handlers, which differ only in the index. The entry comes from the tag that
// PrepareButton put on the button, and the index picks its action and data.
void CommandCenterTelvaneTab::HandleFeaturedButton(UXButton* button, int32_t btnIndex) {
    // Held: the action may close the feed, which lets go of the entries.
    const Ref<CommandCenterVO> entry = button ? EntryOf(button) : nullptr;
    if (!entry) {
        return;
    }
    const std::string action = btnIndex == 1 ? entry->Btn1Action() : entry->Btn2Action();
    const std::string data = btnIndex == 1 ? entry->Btn1Data() : entry->Btn2Data();
    Service::TelvaneController->HandleCallToActionButton(action, data, entry->Uid());
    // Prepared again after the action, so that a reward which is in the player's list by now shows
    // as claimed and can no longer be pressed.
    RefreshButtons(entry);
    SendCallToActionBI(action, entry->Uid(), EventId::TelvaneCommandCenterTab);
}

void CommandCenterTelvaneTab::RefreshButtons(CommandCenterVO* entry) {
    // The action may have closed the feed and destroyed the tab with its buttons; then there is nothing to show.
    const auto* buttons = Find(ctaButtonList, entry->Uid());
    const auto* labels = Find(ctaLabelList, entry->Uid());
    if (destroyed || !buttons || !labels) {
        return;
    }
    // Copies, as preparing a button may call out.
    const std::vector<Ref<UXButton>> buttonCopy = *buttons;
    const std::vector<Ref<UXLabel>> labelCopy = *labels;
    const size_t count = std::min(buttonCopy.size(), labelCopy.size());
    // Place 0 is button 1 and place 1 is button 2; PrepareButton knows no third.
    for (size_t i = 0; i < count && i < 2; ++i) {
        PrepareButton(entry, static_cast<int32_t>(i) + 1, buttonCopy[i], labelCopy[i]);
    }
}

// A mouse resting on the carousel holds it as a finger on it does: the player reads the page and may be about to
// click one of its buttons, which would otherwise move away under the pointer as the click comes.
bool CommandCenterTelvaneTab::IsPointerRestingOnCarousel() const {
    engine::SceneObject* grid = featureGrid ? featureGrid->Root() : nullptr;
    // Without a hovering pointer there is no camera, hence no hit test, and the answer is false.
    const widgets::UiCamera* camera = grid && engine::Input::PointerHovers() ? widgets::UiCamera::Above(grid) : nullptr;
    const engine::SceneObject* hit = camera ? camera->HitTest(engine::Input::PointerPosition()) : nullptr;
    const auto* carousel = grid ? grid->GetComponentInParent<widgets::ScrollView>() : nullptr;
    // Comparing the scroll views counts a hit on a child of the carousel, such as a button, as a
    // hit on the carousel, while an element outside it that takes the hit does not count.
    return hit && carousel && hit->GetComponentInParent<widgets::ScrollView>() == carousel;
}

// Works in a fixed order: select the dot of the centred item, report a change of page, then decide
// whether to swipe. The report has to come before the press is handled, since that clears
// nextAutoElement, by which the report tells an automatic page change from a manual one.
void CommandCenterTelvaneTab::OnViewFrameTime(float dt) {
    if (!featureGrid) {
        return;
    }
    UXElement* centered = featureGrid->GetCenteredElement();
    if (!centered) {
        return;
    }
    const std::vector<UXElement*> items = featureGrid->GetElementList();
    const auto found = std::ranges::find(items, centered);
    // -1 when the centred element is not in the list; no dot is selected then.
    const int32_t position = found == items.end() ? -1 : static_cast<int32_t>(found - items.begin());
    if (position >= 0 && position < pageDotGrid->Count()) {
        // Selected only if it is not yet, as selecting a dot can run FeaturedItemDotClicked, which
        // scrolls the carousel.
        if (auto* dot = Cast<UXCheckbox>(pageDotGrid->GetItem(position)); dot && !dot->Selected()) {
            dot->SetSelected(true);
        }
    }
    if (position != previousCarouselIndex) {
        previousCarouselIndex = position;
        // While an automatic scroll is under way its "auto" event has already gone out, so the
        // page change it causes is not reported again as "manual".
        if (!nextAutoElement) {
            RaiseFeatureEvent(centered, "manual");
        }
    }

    // A press or a resting pointer restarts the wait from zero and ends the automatic scroll, so
    // that a drag from here counts as the player's. With an interval of 5, a press at 4 puts the
    // next swipe 5 after the release, not 1.
    if ((Service::UserInputManager && Service::UserInputManager->IsPressed()) || IsPointerRestingOnCarousel()) {
        featureSwipeTimer = 0.0f;
        nextAutoElement = nullptr;
    } else {
        featureSwipeTimer += dt;
    }
    const CommandCenterVO* entry = EntryOf(centered);
    // An entry may set its own time on screen; 0 or less, or no entry, falls back to the common
    // constant.
    const float interval = entry && entry->CarouselAutoSwipe() > 0.0f
                               ? entry->CarouselAutoSwipe()
                               : GameConstants::TELVANE_FEATURE_CAROUSEL_AUTO_SWIPE;
    if (featureSwipeTimer >= interval) {
        featureSwipeTimer = 0.0f;
        nextAutoElement = featureGrid->ScrollToNextElement();
        // Null when there is nothing to scroll to: no event is sent, and the wait has already
        // begun anew.
        if (nextAutoElement) {
            RaiseFeatureEvent(nextAutoElement, "auto");
        }
    }

    // The countdown is refreshed on each frame, but only while no crate is ready to open.
    if (!dailyCrate) {
        UpdateNextDailyCrateTimeLabel();
    }
}

void CommandCenterTelvaneTab::OnCenteredFinished(UXElement*, int) {
    nextAutoElement = nullptr;
}

void CommandCenterTelvaneTab::FeaturedItemDotClicked(UXCheckbox* dot, bool selected) {
    // A dot that loses its selection reports too and must not scroll; the grids are null once the
    // tab is destroyed.
    if (!selected || !featureGrid || !pageDotGrid) {
        return;
    }
    // A dot's tag is its entry's place in the featured list, which runs ahead of the carousel after an entry
    // that could not be shown; the dots stand in the carousel's order, so a dot's own place is its entry's.
    const std::vector<UXElement*> dots = pageDotGrid->GetElementList();
    const auto found = std::ranges::find(dots, static_cast<UXElement*>(dot));
    if (found != dots.end()) {
        featureGrid->SmoothScrollToItem(static_cast<int>(found - dots.begin()));
    }
}

void CommandCenterTelvaneTab::RaiseFeatureEvent(const UXElement* item, const char* how) {
    if (const CommandCenterVO* entry = EntryOf(item)) {
        // Entry "news7" swiped by the timer gives "news7|auto".
        eventManager->SendEvent(EventId::TelvaneCommandCenterFeature, Concat(entry->Uid(), "|", how));
    }
}

// Builds the panel for one of two states: a crate that can be opened, or the wait for the next. It
// runs on each opening and again when the inventory changes, so it first takes back what the other
// state may have shown. It needs dailyCrate to be up to date, as that alone decides the state.
void CommandCenterTelvaneTab::SetupDailyCratePanel() {
    eventManager->RegisterObserver(this, EventId::CrateInventoryUpdated);
    HideDailyCrateParticleFX();

    const ElementScope ui(screen.Get());
    ui.SetText("LabelBtnPrimaryDailyCrate", lang->Get("tq_ui_daily_crate_open_cta"));
    ui.SetText("LabelBtnGetMoreDailyCrate", lang->Get("tq_ui_daily_crate_store_cta"));
    ui.SetText("LabelBtnOpenAnotherCrate", lang->Get("s_OpenAnother"));
    // The controls of both states are hidden here, and the branch at the end shows those of its
    // own. Without this, the open button would stay next to the countdown after a crate has been
    // opened.
    ui.HideAll({"LabelCountdownDailyCrate", "BtnGetMoreDailyCrate", "LabelBtnGetMoreDailyCrate", "BtnPrimaryDailyCrate",
                "LabelBtnPrimaryDailyCrate", "WidgetOpenAnotherCrate", "BtnOpenAnotherCrate"});
    ui.Show("LabelTitleDailyCrate");
    dailyCratePanel->SetVisible(true);
    dailyCratePanelBG->SetVisible(true);
    dailyCrateSprite->SetVisible(true);

    const InventoryCrates* crates = PlayerCrates();
    std::string crateType;
    if (dailyCrate) {
        ui.SetText("LabelTitleDailyCrate", lang->Get("tq_ui_daily_crate_available"));
        crateType = dailyCrate->CrateId;
    } else {
        // The next crate's kind is needed for its picture; without an inventory it is empty and
        // ends in the error below.
        crateType = crates ? crates->GetNextDailyCrateId() : "";
        ui.SetText("LabelTitleDailyCrate", lang->Get("tq_ui_daily_crate_next_available"));
    }
    // This return and the next one leave the panel with its title but with neither button, since
    // those are shown last.
    if (crateType.empty()) {
        Service::Logger->Error("CommandCenterTelvaneTab.SetupDailyCratePanel Daily Crate Data missing crate CMS UID");
        return;
    }
    CrateVO* crate = Service::StaticDataController->GetOptional<CrateVO>(crateType);
    if (!crate) {
        Service::Logger->Error(Concat(
            "CommandCenterTelvaneTab.SetupDailyCratePanel Daily Crate Data has invalid crate CMS UID ", crateType));
        return;
    }
    if (dailyCrate) {
        const std::string& shadow = crate->HoloCrateShadowTextureName();
        crateShadow->LoadTexture(shadow.empty() ? DEFAULT_DAILY_CRATE_SHADOW : shadow);
    }

    // The old projector goes before a new one is made for the same sprite.
    DestroyDailyCrateProjector();
    ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(crate, dailyCrateSprite);
    config->AnimState = AnimState::Closed;
    config->AnimPreference = AnimationPreference::AnimationAlways;
    // The crate to come is shown as a hologram.
    config->EnableCrateHoloShaderSwap = !dailyCrate;
    config->CameraPosition = crate->TelvaneIconCameraPostion();
    config->CameraInterest = crate->TelvaneIconLookAtPostion();
    // The tint belongs to the hologram alone. A crate without a colour, or with one that cannot be
    // parsed, keeps the tint that the config came with.
    if (config->EnableCrateHoloShaderSwap && !crate->UIColor().empty()) {
        if (const std::optional<Color> tint = Color::FromHex(crate->UIColor())) {
            config->Tint = *tint;
        }
    }
    dailyCrateProj = ProjectorUtils::GenerateProjector(config);

    if (dailyCrate) {
        ui.Show("BtnPrimaryDailyCrate");
        ui.Show("LabelBtnPrimaryDailyCrate");
        crateShadow->SetVisible(true);
        ui.Button("BtnPrimaryDailyCrate")->OnClicked = Bind(this, &CommandCenterTelvaneTab::OnOpenCrateClicked);
        // Shown last, for a crate that can be opened; the waiting state has no sparkle.
        ShowDailyCrateParticleFX(crate);
    } else {
        nextCrateTimeLabel->SetVisible(true);
        ui.Show("BtnGetMoreDailyCrate");
        ui.Show("LabelBtnGetMoreDailyCrate");
        crateShadow->SetVisible(false);
        // Fills the label at once, so that it does not show an old text until the next frame.
        UpdateNextDailyCrateTimeLabel();
        ui.Button("BtnGetMoreDailyCrate")->OnClicked = Bind(this, &CommandCenterTelvaneTab::OnGetCrateClicked);
    }
}

void CommandCenterTelvaneTab::UpdateNextDailyCrateTimeLabel() {
    const InventoryCrates* crates = PlayerCrates();
    if (!crates || !nextCrateTimeLabel) {
        return;
    }
    const uint32_t next = crates->NextDailyCrateTime;
    const uint32_t now = ServerTime::Time();
    // The times are unsigned, so they are compared before subtracting: next 1000 and now 1090
    // would wrap round to a huge number, and give an empty text instead. Next 1090 and now 1000
    // give the label for 90 seconds.
    nextCrateTimeLabel->SetText(next < now ? std::string()
                                           : GameUtils::GetTimeLabelFromSeconds(static_cast<int32_t>(next - now)));
}

void CommandCenterTelvaneTab::ShowDailyCrateParticleFX(CrateVO* crateType) {
    if (crateType->HoloParticleEffectId().empty()) {
        Service::Logger->ErrorFormat("Daily Crate missing telvane FX in crate:{0}", crateType->Uid());
        return;
    }
    // Takes back an effect scheduled earlier, so that rebuilding the panel does not leave two of
    // them.
    HideDailyCrateParticleFX();
    // The sparkle belongs to an open tab; a closed one shows it when it opens again.
    if (!particleHandler) {
        return;
    }
    // The cookie is kept because HideDailyCrateParticleFX needs the same object to find the effect
    // again.
    dailyParticleFx = New<ScreenParticleFXCookie>(DAILY_CRATE_PARTICLE_DELAY, crateType->HoloParticleEffectId());
    particleHandler->ScheduleParticleFX(dailyParticleFx);
}

void CommandCenterTelvaneTab::HideDailyCrateParticleFX() {
    if (particleHandler && dailyParticleFx) {
        particleHandler->HideParticleElement(dailyParticleFx);
    }
    // Dropped even without a handler, as the cookie means nothing to the handler of a later
    // opening.
    dailyParticleFx = nullptr;
}

void CommandCenterTelvaneTab::OnOpenCrateClicked(UXButton*) {
    // With no crate left to open, the click only closes the feed, after arranging for it to come
    // back.
    if (!dailyCrate) {
        Service::TelvaneController->RegisterForTelvaneToReopenAfterCrateReward();
        Service::TelvaneController->CloseTelvane();
        return;
    }
    GameUtils::OpenInventoryCrateModal(dailyCrate, Bind(this, &CommandCenterTelvaneTab::OnCrateInfoModalClosed));
}

void CommandCenterTelvaneTab::OnCrateInfoModalClosed(const Cookie&, const Cookie& cookie) {
    // The dialog names the crate when the player opened it; the feed comes back after its rewards.
    if (cookie) {
        Service::TelvaneController->RegisterForTelvaneToReopenAfterCrateReward();
        Service::TelvaneController->CloseTelvane();
    }
}

void CommandCenterTelvaneTab::OnGetCrateClicked(UXButton*) {
    // Nothing of the tab is used after this, since closing the feed may destroy it.
    Service::TelvaneController->CloseTelvane();
    GameUtils::OpenStoreWithTab(StoreTab::Treasure);
}

// Chooses what the corner shows and builds it. It runs at creation, when the shard offer changes
// and when the clock finds the war in cooldown, so it has to cope with either view being there
// already.
void CommandCenterTelvaneTab::SetupBottomRightPanel() {
    // Both groups are hidden first, so that a change from one view to the other leaves nothing of
    // the old one.
    squadWarGroup->SetVisible(false);
    fragmentStoreGroup->SetVisible(false);
    const ShardShopController* shop = Service::ShardShopController;
    const ShardShopData* offer = shop ? shop->CurrentShopData.Get() : nullptr;
    const int32_t hq = Service::CurrentPlayer->Map->FindHighestHqLevel();
    // The shop wins if the headquarters is high enough, a series is active and the offer still
    // runs; otherwise the war is shown. The end itself is excluded: with an expiration of 500, the
    // shop shows at 499 and the war at 500.
    if (hq >= GameConstants::SHARD_SHOP_MINIMUM_HQ && offer && offer->ActiveSeries &&
        DateUtils::GetNowSeconds() < offer->Expiration) {
        bottomRightViewType = BOTTOM_RIGHT_VIEW_SHARD_SHOP;
        SetupShardShopView();
    } else {
        // OnViewClockTime checks this value, so that a clock still running from an earlier war
        // view does nothing while the shop is shown.
        bottomRightViewType = BOTTOM_RIGHT_VIEW_SQUAD_WAR;
        SetupSquadWarInfo();
    }
    // Registered here and kept when the tab closes, so that a closed tab also follows the offer.
    eventManager->RegisterObserver(this, EventId::ShardOfferChanged);
}

void CommandCenterTelvaneTab::SetupShardShopView() {
    // Used without a test: SetupBottomRightPanel calls this only with an offer and an active
    // series.
    const ShardShopData* offer = Service::ShardShopController->CurrentShopData;
    const ElementScope ui(screen.Get());
    fragmentStoreGroup->SetVisible(true);
    // Offers beyond MAX_SHARD_SHOP_ITEMS get no card.
    const int32_t cards = std::min(CountOf(offer->ShardOffers), MAX_SHARD_SHOP_ITEMS);

    ui.SetText("LabelFragmentStore", lang->Get(offer->ActiveSeries->InfonetTitle()));
    const std::string& background = offer->ActiveSeries->ShardShopTextureBG();
    if (background.empty()) {
        fragmentStoreTextureBG->SetVisible(false);
    } else {
        fragmentStoreTextureBG->LoadTexture(background);
    }

    ui.SetText("BtnLabelNotesPanelFragmentStore", lang->Get("shard_shop_holo_go_to_store"));
    ui.Button("BtnFragmentStoreSeeDeals")->OnClicked = Bind(this, &CommandCenterTelvaneTab::OnFragmentStoreClicked);
    // The countdown of an earlier offer must stop first, or two would write to the same label.
    DestroyFragmentCountdown();
    fragmentCountdown = New<CountdownControl>(ui.Label("LabelFragmentStoreExpiration"),
                                              lang->Get("shard_shop_holo_offer_expires"), offer->Expiration);
    fragmentCountdown->SetOffsetMinutes(TruncateToInt(offer->OffsetMinutes));

    // The projectors draw into the sprites of the old cards, so they go before the cards do.
    DestroyShardProjectors();
    ScreenHelpers::ClearList(gridFragmentContainer);
    gridFragmentContainer = ui.Grid("GridFragmentContainer");
    gridFragmentContainer->Clear();
    gridFragmentContainer->SetTemplateItem("TemplateFragmentCard");
    UXElement* cardTemplate = ui.Element("TemplateFragmentCard");
    // Visible while it is being cloned, so that the cards come out visible; hidden again after the
    // loop.
    cardTemplate->SetVisible(true);
    const int32_t hq = Service::CurrentPlayer->Map->FindHighestHqLevel();
    for (int32_t slot = 0; slot < cards; ++slot) {
        const std::string slotId = GameUtils::GetShardSlotId(slot);
        const Ref<CrateSupplyVO>* supplyRef = Find(offer->ShardOffers, slotId);
        CrateSupplyVO* supply = supplyRef ? supplyRef->Get() : nullptr;
        // A slot without a supply gets no card; the others keep their slot number as their order
        // in the grid.
        if (!supply) {
            continue;
        }
        UXElement* card = gridFragmentContainer->CloneTemplateItem(slotId);
        IGeometryVO* model = GameUtils::GetIconVOFromCrateSupply(supply, hq);
        // An equipment shard is drawn with the record that DetermineVOForEquipment picks for that
        // equipment; other supplies keep the model found for the headquarters level.
        if (auto* equipment = Cast<EquipmentVO>(model); equipment && supply->Type() == SupplyType::Shard) {
            model = ProjectorUtils::DetermineVOForEquipment(equipment);
        }
        if (model) {
            auto* sprite = gridFragmentContainer->GetSubElement<UXSprite>(slotId, "SpriteFragmentImage");
            shardProjectors.emplace_back(
                ProjectorUtils::GenerateProjector(ProjectorUtils::GenerateGeometryConfig(model, sprite)));
        } else {
            // The card is still added, only without its picture.
            Service::Logger->ErrorFormat("CommandCenterTelvaneTab: Could not generate geometry for crate supply {0}",
                                         supply->Uid());
        }
        // The card's animator finds its parts by the template's names.
        screen->RevertToOriginalNameRecursively(card->Root(), slotId);
        gridFragmentContainer->AddItem(card, slot);
        // Comes after the names are restored, while the sprite above had to be fetched before
        // that, when the names still carried the slot's id. The quality is set once the animator
        // is running.
        card->InitAnimator();
        card->SetInteger(ICON_QUALITY_INT, CardQuality(supply));
    }
    gridFragmentContainer->RepositionItems();
    cardTemplate->SetVisible(false);
}

void CommandCenterTelvaneTab::OnFragmentStoreClicked(UXButton*) {
    Service::TelvaneController->CloseTelvane();
    eventManager->SendEvent(EventId::GoToShardShopClickedFromTelvane);
    GameUtils::OpenStoreWithTab(StoreTab::Fragments);
}

// Fills the war view for the current phase: title and button for any state, then the group of the
// phase, and in the four preparation and action phases also squads, scores and the time left.
void CommandCenterTelvaneTab::SetupSquadWarInfo() {
    const ElementScope ui(screen.Get());
    squadWarGroup->SetVisible(true);
    ui.SetText("SquadWarTitleLabel", lang->Get("WAR_INTERSTITIAL_TITLE"));
    ui.Show("BtnSquadWar");
    ui.Button("BtnSquadWar")->OnClicked = Bind(this, &CommandCenterTelvaneTab::OnSquadWarBtnClicked);
    ui.HideAll({"WarStart", "WarPrepAction", "WarReward"});

    SquadWarManager* wars = WarManager();
    // Without a war manager, or with a status that has no view, only the title and the button
    // remain.
    if (!wars) {
        return;
    }
    const SquadWarStatusType status = wars->GetCurrentStatus();
    const WarPhaseView* view = ViewOfWarPhase(status);
    if (!view) {
        return;
    }
    ui.Show(view->group);
    ui.SetText("BtnLabelSquadWar", lang->Get(view->buttonLabel));
    // In the cooldown the general title set above gives way to that of the result.
    if (status == SquadWarStatusType::PhaseCooldown) {
        ui.SetText("SquadWarTitleLabel", lang->Get("WAR_END_NEWSPAPER_TITLE"));
        ui.SetText("SquadWarLabelWinner", lang->Get("WAR_END_NEWSPAPER_DESC"));
        ui.SetText("SquadWarLabelDirections", lang->Get("WAR_END_NEWSPAPER_CTA_DESC"));
    }

    const SquadWarData* war = wars->CurrentSquadWar;
    // A status without a view has returned already, so what remains besides open and cooldown is
    // preparation, action and their grace phases.
    const bool inBattlePhase = status != SquadWarStatusType::PhaseOpen && status != SquadWarStatusType::PhaseCooldown;
    if (inBattlePhase && war) {
        struct Side {
            const char* name;
            const char* score;
            const char* faction;
            SquadWarSquadType type;
        };
        // The place in this table is also the index into war->Squads: 0 is the player's squad on
        // the left, 1 the opponent on the right.
        static constexpr std::array<Side, 2> SIDES = {{
            {"SquadWarLabelSquadNameLeft", "SquadWarLabelScoreLeft", "SquadWarSpriteFactionLeft",
             SquadWarSquadType::PLAYER_SQUAD},
            {"SquadWarLabelSquadNameRight", "SquadWarLabelScoreRight", "SquadWarSpriteFactionRight",
             SquadWarSquadType::OPPONENT_SQUAD},
        }};
        for (size_t i = 0; i < SIDES.size(); ++i) {
            const SquadWarSquadData* squad = war->Squads[i];
            ui.SetText(SIDES[i].name, squad ? squad->SquadName : "");
            ui.SetText(SIDES[i].score, Concat(wars->GetCurrentSquadScore(SIDES[i].type)));
            // A missing squad shows an empty name and the Empire sprite.
            ui.Sprite(SIDES[i].faction)->SetSpriteName(FactionSprite(squad ? squad->Faction : FactionType::Empire));
        }
        // Signed: the phase may already be over on the server's clock.
        const int32_t now = static_cast<int32_t>(ServerTime::Time());
        // Sets the counter of the running phase alone. A phase ends where its grace phase starts:
        // with that start at 5000 and now at 4400, preparation has 600 left. The grace phase then
        // counts to the end proper.
        switch (status) {
            case SquadWarStatusType::PhasePrep:
                endPrepPhaseTime = war->PrepGraceStartTimeStamp - now;
                break;
            case SquadWarStatusType::PhasePrepGrace:
                endPrepGracePhaseTime = war->PrepEndTimeStamp - now;
                break;
            case SquadWarStatusType::PhaseAction:
                endActionPhaseTime = war->ActionGraceStartTimeStamp - now;
                break;
            case SquadWarStatusType::PhaseActionGrace:
                endActionGracePhaseTime = war->ActionEndTimeStamp - now;
                break;
            default:
                break;
        }
        // This method runs again when the panel is rebuilt; the flag keeps the tab from
        // registering a second time.
        if (!observingClock) {
            Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
            observingClock = true;
        }
    }

    const bool empire = Service::CurrentPlayer->Faction() == FactionType::Empire;
    const std::string& textureUid = WarTextureConstant(status, empire);
    // With no constant for the status, or no record under that name, the texture keeps what it
    // had.
    if (!textureUid.empty()) {
        if (const TextureVO* texture = Service::StaticDataController->GetOptional<TextureVO>(textureUid)) {
            ui.Texture("SquadWarTexture")->LoadTexture(texture->AssetName());
        }
    }
}

// Called once per interval of 1.0 set at registration. It asks for the phase anew on each tick,
// which picks both the counter to lower and the text to show it in.
void CommandCenterTelvaneTab::OnViewClockTime(float) {
    SquadWarManager* wars = WarManager();
    // The clock stays registered when the corner changes to the shop, hence the test of the view.
    if (bottomRightViewType != BOTTOM_RIGHT_VIEW_SQUAD_WAR || !wars || destroyed) {
        return;
    }
    int32_t* remaining = nullptr;
    const char* format = nullptr;
    switch (wars->GetCurrentStatus()) {
        case SquadWarStatusType::PhasePrep:
            remaining = &endPrepPhaseTime;
            format = "WAR_BASE_PREP_TIME_REMAINING";
            break;
        case SquadWarStatusType::PhasePrepGrace:
            remaining = &endPrepGracePhaseTime;
            format = "WAR_BOARD_PREP_GRACE_PHASE";
            break;
        case SquadWarStatusType::PhaseAction:
            remaining = &endActionPhaseTime;
            format = "WAR_BASE_ACTION_TIME_REMAINING";
            break;
        case SquadWarStatusType::PhaseActionGrace:
            remaining = &endActionGracePhaseTime;
            format = "WAR_BOARD_ACTION_GRACE_PHASE";
            break;
        case SquadWarStatusType::PhaseCooldown:
            // The cooldown has no counter. The panel is built anew instead, which brings up the
            // result of the war, or the shop if an offer runs.
            SetupBottomRightPanel();
            return;
        default:
            return;
    }
    // Counts on its own between setups, without reading the server's time again: 600 becomes 599.
    // This holds only as long as the ticks come one second apart.
    --*remaining;
    const ElementScope ui(screen.Get());
    // The counter may fall below zero before the phase changes; the label stops at 0.
    ui.SetText("SquadWarTimerLabelPrepAction",
               lang->Get(format, GameUtils::GetTimeLabelFromSeconds(std::max(*remaining, 0))));
}

void CommandCenterTelvaneTab::OnSquadWarBtnClicked(UXButton*) {
    Service::TelvaneController->CloseTelvane();
    // Not cancelled with the tab: the war board follows once the feed has gone.
    Service::ViewTimerManager->CreateViewTimer(WARBOARD_TRANSITION_DELAY, false,
                                               Bind(this, &CommandCenterTelvaneTab::TransitionToWarBoard));
}

void CommandCenterTelvaneTab::TransitionToWarBoard() {
    // Goes through Service and uses no member of the tab, because the timer fires after the feed
    // has been closed.
    Service::EventManager->SendEvent(EventId::WarLaunchFlow);
}

void CommandCenterTelvaneTab::LinkToDevNotes() {
    eventManager->SendEvent(EventId::TelvaneDevNotes, std::string("featured"));
    screen->OpenTab(TelvaneControllerType::DevNotes);
}

void CommandCenterTelvaneTab::OnTabOpen() {
    AbstractTelvaneTab::OnTabOpen();
    // Covers a tab that is opened again without having been closed.
    if (particleHandler) {
        particleHandler->Destroy();
    }
    // Has to exist before SetupDailyCratePanel below, because ShowDailyCrateParticleFX schedules
    // nothing without a handler.
    particleHandler = New<ScreenParticleHandler>(screen.Get());
    // A reopened tab starts with a full wait, and with no automatic scroll pending from before.
    featureSwipeTimer = 0.0f;
    nextAutoElement = nullptr;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    eventManager->SendEvent(EventId::TelvaneCommandCenterTab, std::string("view"));
    SetupDailyCratePanel();
}

void CommandCenterTelvaneTab::OnTabClose() {
    AbstractTelvaneTab::OnTabClose();
    if (particleHandler) {
        particleHandler->Destroy();
        particleHandler = nullptr;
    }
    // The effect ended with its handler, so its cookie is of no more use; the next opening makes a
    // new one.
    dailyParticleFx = nullptr;
    // This stops the swiping and the crate's countdown. The clock and the event observers stay
    // until OnDestroyTab, so the panels of a closed tab are kept current.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

EatResponse CommandCenterTelvaneTab::OnEvent(EventId id, const Cookie&) {
    // An event already on its way can still arrive after the tab has let go of its elements.
    if (destroyed) {
        return EatResponse::NotEaten;
    }
    switch (id) {
        case EventId::ShardOfferChanged:
            SetupBottomRightPanel();
            break;
        case EventId::CrateInventoryUpdated:
            // Read again before the panel is built, which decides by this field whether there is a
            // crate to open.
            dailyCrate = AvailableDailyCrate();
            SetupDailyCratePanel();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void CommandCenterTelvaneTab::DestroyDailyCrateProjector() {
    if (dailyCrateProj) {
        dailyCrateProj->Destroy();
        // Cleared so that the next call does nothing: this runs both before a new projector is
        // made and when the tab is destroyed.
        dailyCrateProj = nullptr;
    }
}

void CommandCenterTelvaneTab::DestroyShardProjectors() {
    for (const Ref<GeometryProjector>& projector : shardProjectors) {
        projector->Destroy();
    }
    shardProjectors.clear();
}

void CommandCenterTelvaneTab::DestroyFragmentCountdown() {
    if (fragmentCountdown) {
        fragmentCountdown->Destroy();
        fragmentCountdown = nullptr;
    }
}

void CommandCenterTelvaneTab::OnDestroyTab() {
    AbstractTelvaneTab::OnDestroyTab();
    // Set before the rest is released, so that OnEvent, OnViewClockTime and RefreshButtons turn
    // back if something calls them from here on.
    destroyed = true;
    if (particleHandler) {
        particleHandler->Destroy();
        particleHandler = nullptr;
    }
    dailyParticleFx = nullptr;
    // The crate and the cards are rendered by projectors of their own, which outlive the screen unless let go.
    DestroyDailyCrateProjector();
    DestroyShardProjectors();
    DestroyFragmentCountdown();
    // The grid is set only by SetupShardShopView, so there is none if the shop was never shown.
    ScreenHelpers::ClearList(gridFragmentContainer);
    gridFragmentContainer = nullptr;

    for (auto entry = ctaButtonList.begin(); entry != ctaButtonList.end(); ++entry) {
        entry.value().clear();
    }
    for (auto entry = ctaLabelList.begin(); entry != ctaLabelList.end(); ++entry) {
        entry.value().clear();
    }
    ctaButtonList.clear();
    ctaLabelList.clear();

    if (featureGrid) {
        // Removed before the list is cleared, so that a scroll coming to rest no longer calls into
        // this tab.
        featureGrid->SetCenteredFinishedCallback({});
    }
    ScreenHelpers::ClearList(featureGrid);
    ScreenHelpers::ClearList(pageDotGrid);
    featureGrid = nullptr;
    pageDotGrid = nullptr;
    nextAutoElement = nullptr;

    // Needed for a tab that is destroyed while open; after OnTabClose it only repeats what was
    // done there.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    eventManager->UnregisterObserver(this, {EventId::CrateInventoryUpdated, EventId::ShardOfferChanged});
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    // Goes with the line above: the flag must say whether the clock is registered.
    observingClock = false;
}

std::string CommandCenterTelvaneTab::GetBITabName() const {
    const CommandCenterVO* entry = featureGrid ? EntryOf(featureGrid->GetCenteredElement()) : nullptr;
    // With "news7" in the centre this gives "command_center|news7"; without a carousel or a
    // centred entry, just "command_center".
    return entry ? Concat(BI_TAB_NAME, "|", entry->Uid()) : BI_TAB_NAME;
}

}  // namespace kelvos
