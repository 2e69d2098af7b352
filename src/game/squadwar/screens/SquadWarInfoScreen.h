#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

class SquadWarInfoScreen;
class UXButton;
class UXCheckbox;
class UXElement;

// One page of the war help, behind its tab. Its picture and texts come from a game constant for each
// faction, so that static data can change the help.
class AbstractSquadWarInfoScreenTab : public Object {
public:
    static constexpr int32_t TEXTURE_ARG = 0;
    static constexpr int32_t TITLE_ARG = 1;
    static constexpr int32_t LABEL_ARG = 1;
    static constexpr int32_t BODY_ARG = 2;
    static constexpr char DELIMTER1 = '|';
    static constexpr char DELIMTER2 = ',';

    AbstractSquadWarInfoScreenTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton, UXElement* topGroup);

    virtual void ShowContents(bool show);
    void TabButtonOnSelect(UXCheckbox* checkbox, bool selected);

    Ref<UXCheckbox> TabButton;

protected:
    // Fills a page of a picture and one text: "picture|text".
    void FillSimple(const std::string& helpText, const std::string& malformedWarning, const std::string& textureName,
                    const std::string& labelName);
    // Fills a page of a picture and a list: "picture|item picture,title,body|...".
    void FillList(const std::string& helpText, const std::string& malformedWarning, const std::string& textureName,
                  const std::string& gridName, const std::string& itemName, const std::string& itemTextureName,
                  const std::string& itemTitleName, const std::string& itemBodyName);
    void PopulateBgTexture(const std::string& textureUid, const std::string& textureName);
    void PopulateGrid(const std::vector<std::string>& fields, const std::string& gridName, const std::string& itemName,
                      const std::string& itemTextureName, const std::string& itemTitleName,
                      const std::string& itemBodyName);
    static std::string HelpFor(const std::string& rovuzText, const std::string& empireText);
    // The warning names the player's faction and the malformed text.
    void WarnFormat(const std::string& malformedWarning, const std::string& helpText) const;

    Weak<SquadWarInfoScreen> parent;
    Ref<UXElement> topGroup;
};

class SquadWarInfoScreenOverviewTab final : public AbstractSquadWarInfoScreenTab {
public:
    SquadWarInfoScreenOverviewTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton, UXElement* topGroup);
};

class SquadWarInfoScreenWarBoardTab final : public AbstractSquadWarInfoScreenTab {
public:
    SquadWarInfoScreenWarBoardTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton, UXElement* topGroup);
};

class SquadWarInfoScreenPreparationTab final : public AbstractSquadWarInfoScreenTab {
public:
    SquadWarInfoScreenPreparationTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton, UXElement* topGroup);
};

class SquadWarInfoScreenWarTab final : public AbstractSquadWarInfoScreenTab {
public:
    SquadWarInfoScreenWarTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton, UXElement* topGroup);
};

class SquadWarInfoScreenRewardTab final : public AbstractSquadWarInfoScreenTab {
public:
    SquadWarInfoScreenRewardTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton, UXElement* topGroup);
};

// The war help: five pages behind a row of tabs, with previous and next buttons. It opens on the page that
// fits the player's situation unless a page is asked for.
class SquadWarInfoScreen final : public ClosableScreen {
public:
    static constexpr const char* ASSET_NAME = "gui_squadwar_info";
    static constexpr int32_t PAGE_DEFAULT = -1;
    static constexpr int32_t PAGE_OVERVIEW = 0;
    static constexpr int32_t PAGE_WARBOARD = 1;
    static constexpr int32_t PAGE_PREPARATION = 2;
    static constexpr int32_t PAGE_WAR = 3;
    static constexpr int32_t PAGE_REWARD = 4;

    explicit SquadWarInfoScreen(int32_t pageIndex = PAGE_DEFAULT);

    bool WantTransitions() const override { return false; }
    void OnScreenLoaded() override;
    void InitButtons() override;
    void HandleClose(UXButton* button) override;

    void ShowPage(int32_t index);
    void ShowTab(AbstractSquadWarInfoScreenTab* tab);
    void OnTabShown(AbstractSquadWarInfoScreenTab* tab);
    void UpdateIndex(int32_t index);
    static int32_t DetermineDefaultPage();
    int32_t CurrentIndex() const { return currentIndex; }

private:
    void OnPrevButtonClicked(UXButton* button);
    void OnNextButtonClicked(UXButton* button);

    std::vector<Ref<AbstractSquadWarInfoScreenTab>> tabs;
    int32_t startingIndex;
    int32_t currentIndex = -1;
    Ref<UXButton> prevButton;
    Ref<UXButton> nextButton;
};

}  // namespace kelvos
