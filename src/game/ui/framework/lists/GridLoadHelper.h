#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class UXElement;
class UXGrid;

KELVOS_ENUM(FactionToggle, All, Empire, Rovuz);
KELVOS_ENUM(SocialTabs, Featured, Friends, Search, Squads, Leaders, Empty, Tournament, Invites);

// The filter under which a list's rows were requested.
class GridDataCookie final : public Object {
public:
    GridDataCookie(SocialTabs socialTab, FactionToggle factionToggle, std::string selectedPlanet);

    SocialTabs SelectedTab;
    FactionToggle SelectedFaction;
    // A planet's uid, or empty.
    std::string SelectedPlanet;
};

// Fills a grid from data items, at once or two items every third frame.
class GridLoadHelper final : public Object, public virtual IViewFrameTimeObserver {
public:
    // May answer null to skip the item.
    using CreateUXElementFromGridItem = Delegate<UXElement*(const Cookie& item, const Cookie& cookie, int position)>;
    using AddItemsOverTimeFinished = Delegate<void(const Cookie& cookie)>;

    GridLoadHelper(CreateUXElementFromGridItem itemToUXElementCreator, UXGrid* grid);

    UXGrid* GetGrid() const;
    const Cookie& GetCookie() const;
    int GetNexElementPosition() const;
    void AddElement(UXElement* element);
    void RemoveElement(UXElement* element);
    void ClearGrid();
    void InvalidateExistingItems();
    void ResetGrid(bool unregisterObserver = true);

    void AddItem(const Cookie& item, const Cookie& itemCookie);
    void AddItems(const std::vector<Cookie>& items, const Cookie& fillCookie);
    void StartAddingItemOverTime(const std::vector<Cookie>& items, const Cookie& fillCookie,
                                 AddItemsOverTimeFinished addItemsOverTimeFinished);
    // Adds what is pending at once, without the finished callback.
    void ExpediteAddingItems();
    void ResetAfterOverTimeAdditionCompleted();

    void OnViewFrameTime(float dt) override;
    void OnDestroyElement();

    bool IsBusyAddingItems = false;
    bool IsAddedItems = false;

private:
    static constexpr int ELEMENTS_ADDED_PER_TICK = 2;
    static constexpr int ELEMENT_OVERTIME_ADD_FREQUENCY = 3;

    void AddItemsInGroup();
    void CompleteFill();

    Ref<UXGrid> grid;
    CreateUXElementFromGridItem itemToUXElementCreator;
    AddItemsOverTimeFinished overTimeAddItemsFinished;
    std::deque<Cookie> overTimeItemAdditionList;
    int overTimeItemAdditionTimeCount = ELEMENT_OVERTIME_ADD_FREQUENCY;
    Cookie cookie;
};

}  // namespace kelvos
