#pragma once

namespace kelvos {
class AbstractUXList;
class IDeployableVO;
class UXFactory;
class UXGrid;
class UXSprite;
}  // namespace kelvos

// The faction emblem behind a hero on a card. Other units get none.
namespace kelvos::FactionDecal {

inline constexpr const char* SPRITE_ELEMENT = "SpriteHeroDecal";

void UpdateDeployableDecal(const std::string& itemUid, AbstractUXList* list, IDeployableVO* deployableVO,
                           const std::string& elementName = SPRITE_ELEMENT);
// For a card that was itself cloned under `name` before the item was.
void UpdateDeployableDecal(const std::string& itemUid, const std::string& name, AbstractUXList* list,
                           IDeployableVO* deployableVO);
void SetDeployableDecalVisibiliy(const std::string& itemUid, UXGrid* grid, bool visible);
void SetDeployableDecalVisibiliy(UXFactory* uxFactory, bool visible);
// Empty for anything but a hero.
std::string GetDeployableDecalSpriteName(IDeployableVO* deployableVO);
void SetSpriteAndVisibility(UXSprite* sprite, const std::string& spriteName);

}  // namespace kelvos::FactionDecal
