#pragma once

namespace kelvos {

class UXButton;
class UXCheckbox;
class UXElement;
class UXFactory;
class UXGrid;
class UXLabel;
class UXSlider;
class UXSprite;
class UXTable;
class UXTexture;

// Shorthand for the named elements of a screen, or of one item that was cloned into it.
//
// A cloned item's elements carry the item's uid in their names, so `ui.Item(uid).Label("LabelName")`
// finds that item's label while `ui.Label("LabelName")` finds the screen's own. A scope does not
// hold its factory: keep it as a local or as a member of that factory.
class ElementScope {
public:
    explicit ElementScope(UXFactory* factory, std::string itemUid = "");

    ElementScope Item(const std::string& uid) const;
    const std::string& Uid() const { return itemUid; }
    std::string FullName(const std::string& name) const;

    UXElement* Element(const std::string& name) const;
    UXElement* OptionalElement(const std::string& name) const;
    UXButton* Button(const std::string& name) const;
    UXCheckbox* Checkbox(const std::string& name) const;
    UXLabel* Label(const std::string& name) const;
    UXSlider* Slider(const std::string& name) const;
    UXSprite* Sprite(const std::string& name) const;
    UXTexture* Texture(const std::string& name) const;
    UXGrid* Grid(const std::string& name, const std::string& templateName = "") const;
    UXTable* Table(const std::string& name, const std::string& templateName = "") const;

    void Show(const std::string& name, bool visible = true) const;
    void Hide(const std::string& name) const;
    void HideAll(std::initializer_list<const char*> names) const;
    UXLabel* SetText(const std::string& name, const std::string& text) const;
    // Sets the text and the visibility together.
    UXLabel* ShowText(const std::string& name, const std::string& text, bool visible = true) const;
    // A unit's level, a Roman numeral, and the plate under it that makes it read as a level: both show only when
    // there is a level to show.
    UXLabel* ShowLevel(const std::string& labelName, const std::string& plateName, const std::string& level) const;
    UXButton* OnClick(const std::string& name, Delegate<void(UXButton*)> handler, const Cookie& tag = {}) const;

private:
    UXFactory* factory;
    std::string itemUid;
};

}  // namespace kelvos
