/*
 * Declares the prestige pages, which are told apart by an index from 0, with named constants for
 * the two that differ from the rest.
 */
#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class UXCheckbox;

// Four pages that explain the prestige level of the base.
class PrestigeScreen final : public ClosableScreen {
public:
    PrestigeScreen();

private:
    static constexpr int PAGE_COUNT = 4;
    static constexpr int RESEARCH_PAGE = 1;
    // The one page that uses LayoutB.
    static constexpr int BUILDINGS_PAGE = 2;

    void OnScreenLoaded() override;
    void InitButtons() override;

    void InitBuildingsPage();
    void ShowPage(int page);
    void ShowSinglePicture(const std::string& descriptionId, const std::string& captionId, const std::string& texture);
    UXCheckbox* Tab(int page) const;
    void OnPrevButtonClicked();
    void OnNextButtonClicked();
    void TabButtonOnSelect(UXCheckbox* tab, bool selected);

    const ElementScope ui{this};
    // No page yet; ShowPage ignores a request for the page it already shows, so this must not
    // start at 0.
    int currentPage = -1;
    std::string textureSuffix;
};

}  // namespace kelvos
