/*
 * Fills the cost parts of a screen with an amount, a duration or a locked text, picks the matching
 * icon and colours the text by whether the player can pay. The setup functions that work by
 * element name pass their values down through overloads to one shared routine. The functions for a
 * single resource get their label and sprite from the caller and join the same path at the colour
 * choice. Setup repaints label and icon, so sale colouring and shading have to come after it.
 */
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/store/CostVO.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "runtime/widgets/Label.h"

namespace kelvos::UXUtils {

namespace {

constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b) {
    return Color32(r, g, b).ToColor();
}

// What a cost group is asked to show.
struct ShownCost {
    // Credits, materials, contraband, crystals, event points.
    std::array<int, 5> amounts;
    int timeInSecs = 0;
    // Changes the colours; by itself it does not make the group visible.
    bool locked = false;
    std::string lockedText;
    int clampWidth = -1;
};

// In the same order as ShownCost::amounts, because one index picks both the amount and its icon. A
// reordering has to change both, and the unpacking of the amounts for UpdateCostColor too.
constexpr std::array<const char*, 5> COST_ICON_SUFFIXES = {"CreditIcon", "MaterialIcon", "ContrabandIcon",
                                                           "CrystalIcon", "EventIcon"};

// Shows one value per group: the first non-zero amount, else the time, else the locked text. With
// amounts {0, 250, 0, 5, 0} the label reads 250 beside the MaterialIcon part and the 5 crystals
// stay unseen.
void CommonSetupTasks(UXFactory* factory, const std::string& groupName, const std::string& cloneName,
                      const ShownCost& cost) {
    if (!factory) {
        return;
    }
    const auto partName = [&](const char* suffix) { return FormatAppendedName(groupName + suffix, cloneName); };
    const auto firstAmount = std::ranges::find_if(cost.amounts, [](int amount) { return amount != 0; });
    const bool hasAmount = firstAmount != cost.amounts.end();
    const bool shows = hasAmount || cost.timeInSecs != 0 || !cost.lockedText.empty();
    auto* group = factory->GetElement<UXElement>(partName(""));
    group->SetVisible(shows);
    if (!shows) {
        return;
    }

    HideIcon(factory->GetOptionalElement<UXSprite>(partName("ReputationIcon")));
    auto* label = factory->GetOptionalElement<UXLabel>(partName("Label"));
    if (!label || !label->GetLabelWidget()) {
        Service::Logger->Error(Concat("UXFactory missing needed label: ", partName("Label")));
        return;
    }
    // ClampUILabelWidth leaves the widget on ShrinkToFit, so a group that is filled again has to
    // return to free resizing before its new text is set and measured.
    label->GetLabelWidget()->SetOverflow(widgets::Overflow::ResizeFreely);

    UXSprite* shownIcon = nullptr;
    // A copy whose x the loop lowers to that of the leftmost icon: a label at 40 with icons at 10
    // and 12 gives 10. Icons that end up hidden count too.
    Vec3 labelPlace = label->LocalPosition();
    for (size_t i = 0; i < COST_ICON_SUFFIXES.size(); ++i) {
        auto* icon = factory->GetOptionalElement<UXSprite>(partName(COST_ICON_SUFFIXES[i]));
        HideIconMinX(icon, labelPlace);
        if (cost.amounts.begin() + i == firstAmount) {
            shownIcon = icon;
        }
    }
    // Has to wait for the end of the loop, which hides the picked icon along with the others.
    ShowIcon(shownIcon);
    if (hasAmount) {
        label->SetText(Service::Lang->ThousandsSeparated(*firstAmount));
    } else {
        label->SetText(cost.timeInSecs != 0 ? GameUtils::GetTimeLabelFromSeconds(cost.timeInSecs) : cost.lockedText);
    }
    // Without an icon the label takes its place, and it makes room again when an icon comes back.
    const int iconWidth = shownIcon && shownIcon->GetUIWidget() ? shownIcon->GetUIWidget()->Width() : 0;
    if (!hasAmount) {
        label->SetLocalPosition(labelPlace);
    } else if (shownIcon && label->LocalPosition().x <= shownIcon->LocalPosition().x) {
        // Needed when an earlier call without an amount moved the label onto the icon: with the
        // icon at 10 and 24 wide, the label goes to 34. A label already to the right of its icon
        // keeps its place.
        label->SetLocalPosition({shownIcon->LocalPosition().x + shownIcon->Width(), labelPlace.y, labelPlace.z});
    }

    const auto [credits, materials, contraband, crystals, eventPoints] = cost.amounts;
    // UpdateCostColor also takes the first non-zero currency, so when several are set the colour
    // belongs to the one on display.
    UpdateCostColor(label, shownIcon, credits, materials, contraband, crystals, eventPoints, cost.locked);
    ClampUILabelWidth(label, cost.clampWidth, iconWidth);
    // Comes last because it measures the group, whose size depends on the text, icon and clamping
    // above.
    CostGroupSetup(group);
}

}  // namespace

const Color COLOR_COST_CANNOT_AFFORD = FromBytes(244, 0, 0);
const Color COLOR_COST_CANNOT_AFFORD_ON_SALE = FromBytes(255, 136, 136);
const Color COLOR_COST_LOCKED = FromBytes(40, 40, 40);
const Color COLOR_INACTIVE_TROOP_TAB = FromBytes(10, 115, 150);
const Color COLOR_REPLAY_VICTORY = FromBytes(17, 242, 37);
const Color COLOR_REPLAY_DEFEAT = FromBytes(242, 17, 17);
const Color COLOR_LABEL_DISABLED = FromBytes(128, 128, 128);
const Color COLOR_ENABLED = Color::Black();
const Color COLOR_NAV_TAB_ENABLED = Color::Black();
const Color COLOR_NAV_TAB_DISABLED = FromBytes(200, 232, 255);
const Color COLOR_PERK_EFFECT_NOT_APPLIED = FromBytes(128, 128, 128);
const Color COLOR_CRATE_EXPIRE_LABEL_NORMAL = FromBytes(200, 232, 255);
const Color COLOR_CRATE_EXPIRE_LABEL_WARNING = FromBytes(244, 0, 0);
const Color COLOR_CRYSTALS_EXPIRE_LABEL_NORMAL = FromBytes(200, 232, 255);
const Color COLOR_CRYSTALS_EXPIRE_LABEL_WARNING = FromBytes(244, 0, 0);
const Color COLOR_SHARD_INPROGRESS = FromBytes(35, 171, 250);
const Color COLOR_SHARD_COMPLETE = FromBytes(97, 168, 42);
const Color UPLINK_ACTIVE_TINT = Color::White();
const Color UPLINK_DISABLED_TINT{0.06f, 0.33f, 0.48f};

// This overload and the next both take ten parameters. From the eighth on they are bool, string,
// int here and int, bool, string there, so the argument types pick the one that is called.
void SetupCostElements(UXFactory* uxFactory, const std::string& costElementName, const std::string& clonedParentName,
                       int credits, int materials, int contraband, int crystals, bool locked,
                       const std::string& lockedText, int clampWidth) {
    SetupCostElements(uxFactory, costElementName, clonedParentName, credits, materials, contraband, crystals, 0, 0,
                      locked, lockedText, clampWidth);
}

void SetupCostElements(UXFactory* uxFactory, const std::string& costElementName, const std::string& clonedParentName,
                       int credits, int materials, int contraband, int crystals, int eventPoints, bool locked,
                       const std::string& lockedText) {
    SetupCostElements(uxFactory, costElementName, clonedParentName, credits, materials, contraband, crystals,
                      eventPoints, 0, locked, lockedText, -1);
}

void SetupCostElements(UXFactory* uxFactory, const std::string& costElementName, const std::string& clonedParentName,
                       int credits, int materials, int contraband, int crystals, int eventPoints, int timeInSecs,
                       bool locked, const std::string& lockedText, int clampWidth) {
    CommonSetupTasks(
        uxFactory, costElementName, clonedParentName,
        {{credits, materials, contraband, crystals, eventPoints}, timeInSecs, locked, lockedText, clampWidth});
}

void SetupSingleCostElement(UXFactory* uxFactory, const std::string& costElementName, int credits, int materials,
                            int contraband, int crystals, int eventPoints, bool locked, const std::string& lockedText) {
    SetupCostElements(uxFactory, costElementName, "", credits, materials, contraband, crystals, eventPoints, locked,
                      lockedText);
}

// Spreads a scaled cost over up to two groups. A cost of 500 credits and 20 contraband shows 500
// in the first and 20 in the second.
void SetupMultiCostElements(UXFactory* uxFactory, const std::vector<std::string>& costElementNames,
                            const std::string& clonedParentName, const std::vector<std::string>& cost,
                            int costMapCount) {
    int credits = 0;
    int materials = 0;
    int contraband = 0;
    int reputation = 0;
    GameUtils::GetHQScaledCurrency(cost, credits, materials, contraband, reputation);
    // at() throws std::out_of_range for an empty list of names. The false in eighth place selects
    // the overload that has no event points.
    SetupCostElements(uxFactory, costElementNames.at(0), clonedParentName, credits, materials, contraband, 0, false);
    // The second group shows the currency that the first does not.
    if (costMapCount == 2 && costElementNames.size() == 2) {
        // Materials are set to zero when there is contraband, because the earlier currency would
        // win inside the group: 300 materials and 20 contraband show 300 first and 20 second.
        SetupCostElements(uxFactory, costElementNames[1], clonedParentName, 0, contraband != 0 ? 0 : materials,
                          contraband, 0, false);
    }
}

// Locked outranks affordability. An affordable cost goes back to the label's OriginalTextColor,
// not its present colour, so red from an earlier call does not stick.
Color GetCostColor(UXLabel* label, bool canAfford, bool locked) {
    if (locked) {
        return COLOR_COST_LOCKED;
    }
    return canAfford ? label->OriginalTextColor : COLOR_COST_CANNOT_AFFORD;
}

void UpdateCostColor(UXLabel* label, UXSprite* icon, int credits, int materials, int contraband, int crystals,
                     int eventPoints, bool locked) {
    UpdateCostColor(label, icon, credits, materials, contraband, crystals, eventPoints, 0, locked);
}

// The first non-zero currency decides alone: with 100 credits and 5 crystals, the crystals are not
// checked. If all four are zero, the cost counts as affordable when episodePoints is below 1.
void UpdateCostColor(UXLabel* label, UXSprite* icon, int credits, int materials, int contraband, int crystals, int,
                     int episodePoints, bool locked) {
    bool canAfford = episodePoints < 1;
    if (credits != 0) {
        canAfford = GameUtils::CanAffordCredits(credits);
    } else if (materials != 0) {
        canAfford = GameUtils::CanAffordMaterials(materials);
    } else if (contraband != 0) {
        canAfford = GameUtils::CanAffordContraband(contraband);
    } else if (crystals != 0) {
        canAfford = GameUtils::CanAffordCrystals(crystals);
    }
    label->SetTextColor(GetCostColor(label, canAfford, locked));
    // An unaffordable cost reddens the text but not the icon, which turns dark when locked and
    // otherwise goes back to white.
    if (icon) {
        icon->SetColor(locked ? COLOR_COST_LOCKED : Color::White());
    }
}

// Does not test affordability; the caller has to know that the cost is out of reach.
void SetOnSaleCannotAffordColor(UXFactory* uxFactory, const std::string& costElementName,
                                const std::string& clonedParentName) {
    uxFactory->GetElement<UXLabel>(FormatAppendedName(costElementName + "Label", clonedParentName))
        ->SetTextColor(COLOR_COST_CANNOT_AFFORD_ON_SALE);
}

void ShadeCost(UXFactory* uxFactory, const std::string& costElementName, const std::string& clonedParentName,
               bool shaded) {
    // The interface's muted text, and icons faded to match.
    constexpr Color MUTED_TEXT(0.56f, 0.69f, 0.78f);
    constexpr Color FADED_ICON(1.0f, 1.0f, 1.0f, 0.6f);
    const auto partName = [&](const char* suffix) {
        return FormatAppendedName(costElementName + suffix, clonedParentName);
    };
    auto* label = uxFactory->GetOptionalElement<UXLabel>(partName("Label"));
    // Turning the shade off leaves the text colour alone, since the right one depends on
    // affordability and locking, which are not known here; UpdateCostColor restores it.
    if (label && shaded) {
        label->SetTextColor(MUTED_TEXT);
    }
    for (const char* suffix : COST_ICON_SUFFIXES) {
        if (auto* icon = uxFactory->GetOptionalElement<UXSprite>(partName(suffix))) {
            icon->SetColor(shaded ? FADED_ICON : Color::White());
        }
    }
}

void ShowIcon(UXSprite* icon) {
    if (icon) {
        icon->SetVisible(true);
    }
}

void HideIcon(UXSprite* icon) {
    if (icon) {
        icon->SetVisible(false);
    }
}

void HideIconMinX(UXSprite* icon, Vec3& minP) {
    if (icon) {
        icon->SetVisible(false);
        minP.x = std::min(minP.x, icon->LocalPosition().x);
    }
}

// Puts the group's x at minus half its width, so a group 120 wide goes to -60. The old x plays no
// part, so repeated calls do not add up.
void CostGroupSetup(UXElement* costGroup) {
    if (costGroup) {
        const Vec3 position = costGroup->LocalPosition();
        costGroup->SetLocalPosition({-CalculateElementSize(costGroup).x / 2.0f, position.y, position.z});
    }
}

// pixelWidth covers icon and label together, and a value below 1 means no limit. A limit of 100
// with an icon of 24 leaves 76, so a label 90 wide is cut to 76 and one 60 wide keeps its width.
void ClampUILabelWidth(UXLabel* label, int pixelWidth, int associatedIconWidth) {
    widgets::Label* widget = label->GetLabelWidget();
    if (pixelWidth < 1 || !widget) {
        return;
    }
    widget->SetOverflow(widgets::Overflow::ShrinkToFit);
    if (const int room = pixelWidth - associatedIconWidth; room < widget->Width()) {
        widget->SetWidth(room);
        widget->ResizeCollider();
    }
}

// A type without an entry, such as CurrencyType::None, gets the bare name "ico".
void SetupCurrencySprite(UXSprite* currencySprite, CurrencyType type) {
    static const std::map<CurrencyType, std::string> SPRITES = {{CurrencyType::Credits, "icoCredit"},
                                                                {CurrencyType::Materials, "icoMaterials"},
                                                                {CurrencyType::Contraband, "icoContraband"},
                                                                {CurrencyType::Crystals, "icoCrystals"}};
    currencySprite->SetSpriteName(GetOr(SPRITES, type, "ico"));
}

// The text comes from amount but the colour from the four currency values, so the caller has to
// pass matching numbers.
void SetupSingleResourceUI(int amount, CurrencyType type, UXLabel* label, UXSprite* sprite, int credits, int materials,
                           int contraband, int crystals) {
    label->SetText(Service::Lang->ThousandsSeparated(amount));
    SetupCurrencySprite(sprite, type);
    UpdateCostColor(label, nullptr, credits, materials, contraband, crystals, 0, false);
}

// The last currency of the cost is shown, and the first decides the colour.
void SetupSingleResourceUI(CostVO* cost, UXLabel* label, UXSprite* sprite) {
    using Price = std::pair<CurrencyType, int>;
    // Stays in place when no currency is above zero; the label then reads 0 and the sprite gets
    // the fallback name.
    Price shown(CurrencyType::None, 0);
    for (const Price& price :
         {Price(CurrencyType::Credits, cost->Credits()), Price(CurrencyType::Materials, cost->Materials()),
          Price(CurrencyType::Contraband, cost->Contraband()), Price(CurrencyType::Crystals, cost->Crystals())}) {
        shown = price.second > 0 ? price : shown;
    }
    SetupSingleResourceUI(shown.second, shown.first, label, sprite, cost->Credits(), cost->Materials(),
                          cost->Contraband(), cost->Crystals());
}

void SetupTargetedOfferCostUI(TargetedBundleVO* currentOffer, UXLabel* label, UXSprite* sprite) {
    if (currentOffer->Cost().empty()) {
        Service::Logger->Error(Concat("SetupCurrencyCostOffer Cost was empty or null: ", currentOffer->Uid()));
        return;
    }
    CurrencyType type = CurrencyType::None;
    int amount = -1;
    GameUtils::ParseCurrencyCostString(currentOffer->Cost().front(), type, amount);
    // Puts the amount in the slot of its own currency and 0 in the others, so 50 crystals become
    // 0, 0, 0, 50 and the colour check tests crystals.
    const auto amountIn = [&](CurrencyType currency) { return type == currency ? amount : 0; };
    SetupSingleResourceUI(amount, type, label, sprite, amountIn(CurrencyType::Credits),
                          amountIn(CurrencyType::Materials), amountIn(CurrencyType::Contraband),
                          amountIn(CurrencyType::Crystals));
}

}  // namespace kelvos::UXUtils
