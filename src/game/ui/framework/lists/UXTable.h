#pragma once

#include "game/ui/framework/lists/AbstractUXList.h"

namespace kelvos::widgets {
class Table;
}  // namespace kelvos::widgets

namespace kelvos {

class UXCamera;
class UXFactory;
class UXTableComponent;

// A list of items of uneven size.
class UXTable final : public AbstractUXList {
public:
    UXTable(UXFactory* uxFactory, UXCamera* uxCamera, UXTableComponent* component);

    Vec2 Padding() const;
    bool HideInactive() const;
    void SetHideInactive(bool hide);
    bool CanScroll() const;
    void ScrollToItem(UXElement* item);
    // Centres the items horizontally on the place where the table first stood.
    void AutoCenter();

    void ClearWithoutDestroy() override;
    void InternalDestroyComponent() override;

private:
    widgets::Table* Layout() const;

    Ref<UXTableComponent> tableComponent;
    std::optional<Vec3> autoCenterPosition;
};

}  // namespace kelvos
