/*
 * Chooses the decal sprite for a deployable unit and applies it to a sprite element of a list
 * item. The update functions find the element, ask for the sprite name and hand both on; an empty
 * name means that the decal is hidden. The visibility functions skip that choice and only show or
 * hide the default element.
 */
#include "game/ui/framework/controls/FactionDecal.h"

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "runtime/widgets/Sprite.h"

namespace kelvos::FactionDecal {

void UpdateDeployableDecal(const std::string& itemUid, AbstractUXList* list, IDeployableVO* deployableVO,
                           const std::string& elementName) {
    SetSpriteAndVisibility(list->GetSubElement<UXSprite>(itemUid, elementName),
                           GetDeployableDecalSpriteName(deployableVO));
}

void UpdateDeployableDecal(const std::string& itemUid, const std::string& name, AbstractUXList* list,
                           IDeployableVO* deployableVO) {
    // Only the element name differs from the overload above: it is built from the default name and
    // the given one.
    UpdateDeployableDecal(itemUid, list, deployableVO, UXUtils::FormatAppendedName(SPRITE_ELEMENT, name));
}

void SetDeployableDecalVisibiliy(const std::string& itemUid, UXGrid* grid, bool visible) {
    grid->GetSubElement<UXSprite>(itemUid, SPRITE_ELEMENT)->SetVisible(visible);
}

void SetDeployableDecalVisibiliy(UXFactory* uxFactory, bool visible) {
    uxFactory->GetElement<UXSprite>(SPRITE_ELEMENT)->SetVisible(visible);
}

std::string GetDeployableDecalSpriteName(IDeployableVO* deployableVO) {
    const auto* troop = Cast<TroopTypeVO>(deployableVO);
    // Covers deployables that are not troops as well as troops that are not heroes.
    if (!troop || troop->Type() != TroopType::Hero) {
        return {};
    }
    // A decal named in the unit's own data wins over the faction defaults below.
    if (!troop->UIDecalAssetName().empty()) {
        return troop->UIDecalAssetName();
    }
    if (troop->Faction() == FactionType::Rovuz) {
        return "HeroDecalRovuz";
    }
    return troop->Faction() == FactionType::Empire ? "HeroDecalEmpire" : "HeroDecalNeutral";
}

void SetSpriteAndVisibility(UXSprite* sprite, const std::string& spriteName) {
    // With an empty name the element keeps its previous sprite and is merely hidden.
    if (!spriteName.empty()) {
        sprite->SetSpriteName(spriteName);
    }
    sprite->SetVisible(!spriteName.empty());
}

}  // namespace kelvos::FactionDecal
