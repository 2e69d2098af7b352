/*
 * Turns short element names into the full names a UXFactory knows and fetches typed elements by
 * them. Every lookup goes through FullName, which adds the scope's uid, so the same calls serve a
 * screen and its cloned items. The setters build on those lookups and return the element where a
 * caller may want to go on working with it.
 */
#include "game/ui/screens/ElementScope.h"

#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/lists/UXTable.h"

namespace kelvos {

ElementScope::ElementScope(UXFactory* factory, std::string itemUid) : factory(factory), itemUid(std::move(itemUid)) {}

ElementScope ElementScope::Item(const std::string& uid) const {
    // The new uid replaces this scope's uid instead of being added to it: Item("a").Item("b")
    // looks up names for "b" alone.
    return ElementScope(factory, uid);
}

std::string ElementScope::FullName(const std::string& name) const {
    return UXUtils::FormatAppendedName(name, itemUid);
}

UXElement* ElementScope::Element(const std::string& name) const {
    return factory->GetElement<UXElement>(FullName(name));
}

UXElement* ElementScope::OptionalElement(const std::string& name) const {
    // This is the one lookup that uses the factory's optional form; the show, text and click
    // helpers go through the other and use its result without a null check, so their elements must
    // exist.
    return factory->GetOptionalElement<UXElement>(FullName(name));
}

UXButton* ElementScope::Button(const std::string& name) const {
    return factory->GetElement<UXButton>(FullName(name));
}

UXCheckbox* ElementScope::Checkbox(const std::string& name) const {
    return factory->GetElement<UXCheckbox>(FullName(name));
}

UXLabel* ElementScope::Label(const std::string& name) const {
    return factory->GetElement<UXLabel>(FullName(name));
}

UXSlider* ElementScope::Slider(const std::string& name) const {
    return factory->GetElement<UXSlider>(FullName(name));
}

UXSprite* ElementScope::Sprite(const std::string& name) const {
    return factory->GetElement<UXSprite>(FullName(name));
}

UXTexture* ElementScope::Texture(const std::string& name) const {
    return factory->GetElement<UXTexture>(FullName(name));
}

UXGrid* ElementScope::Grid(const std::string& name, const std::string& templateName) const {
    auto* grid = factory->GetElement<UXGrid>(FullName(name));
    if (!templateName.empty()) {
        // The template's name gets the same uid as the grid's, so a grid inside a cloned item uses
        // the template that belongs to that item. Without a template name the grid keeps what it
        // has.
        grid->SetTemplateItem(FullName(templateName));
    }
    return grid;
}

UXTable* ElementScope::Table(const std::string& name, const std::string& templateName) const {
    auto* table = factory->GetElement<UXTable>(FullName(name));
    if (!templateName.empty()) {
        // Same naming rule as in Grid: table and template must belong to the same scope.
        table->SetTemplateItem(FullName(templateName));
    }
    return table;
}

void ElementScope::Show(const std::string& name, bool visible) const {
    Element(name)->SetVisible(visible);
}

void ElementScope::Hide(const std::string& name) const {
    Show(name, false);
}

void ElementScope::HideAll(std::initializer_list<const char*> names) const {
    // Each name is looked up like any other, so all of them are taken within this scope.
    for (const char* name : names) {
        Hide(name);
    }
}

UXLabel* ElementScope::SetText(const std::string& name, const std::string& text) const {
    UXLabel* label = Label(name);
    label->SetText(text);
    return label;
}

UXLabel* ElementScope::ShowText(const std::string& name, const std::string& text, bool visible) const {
    UXLabel* label = SetText(name, text);
    // The text is set even when the label is being hidden, so no old text remains for a later
    // Show.
    label->SetVisible(visible);
    return label;
}

UXLabel* ElementScope::ShowLevel(const std::string& labelName, const std::string& plateName,
                                 const std::string& level) const {
    // Level "III" shows plate and label; an empty level hides both and also clears the label's
    // text.
    Show(plateName, !level.empty());
    return ShowText(labelName, level, !level.empty());
}

UXButton* ElementScope::OnClick(const std::string& name, Delegate<void(UXButton*)> handler, const Cookie& tag) const {
    UXButton* button = Button(name);
    // Handler and tag are assigned together, so a second call for the same button replaces both.
    // Leaving out the tag resets it to an empty Cookie.
    button->OnClicked = std::move(handler);
    button->Tag = tag;
    return button;
}

}  // namespace kelvos
