/*
 * Looks up two arrow sprites by a name built from the scroll view's name and axis, then shows or
 * hides them according to the scroll position. Until both have been found, updates do nothing, so
 * a layout without arrows needs no special handling.
 */
#include "game/ui/framework/lists/UXScrollSpriteHandler.h"

#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "runtime/widgets/lists/ScrollView.h"

namespace kelvos {

void UXScrollSpriteHandler::InitScrollSprites(UXFactory* source, const widgets::ScrollView* scrollView) {
    if (!source || !scrollView) {
        return;
    }
    const auto find = [&](const char* verticalName, const char* horizontalName) {
        // A vertical view named "Foo" asks for "SpriteFooScrollUp"; an axis that is neither of the
        // two adds no suffix.
        const char* suffix = scrollView->Axis == widgets::Movement::Vertical     ? verticalName
                             : scrollView->Axis == widgets::Movement::Horizontal ? horizontalName
                                                                                 : "";
        return source->GetOptionalElement<UXSprite>(Concat("Sprite", scrollView->Name(), suffix));
    };
    scrollBackSprite = find("ScrollUp", "ScrollLeft");
    scrollForwardSprite = find("ScrollDown", "ScrollRight");
}

bool UXScrollSpriteHandler::HasSprites() const {
    return scrollBackSprite && scrollForwardSprite;
}

void UXScrollSpriteHandler::UpdateScrollSprites(float position, bool scrollable) {
    if (HasSprites()) {
        // Position 0 hides the back arrow, 1 hides the forward one, and 0.5 shows both.
        scrollBackSprite->SetVisible(scrollable && position != 0.0f);
        scrollForwardSprite->SetVisible(scrollable && position != 1.0f);
    }
}

void UXScrollSpriteHandler::HideScrollSprites() {
    UpdateScrollSprites(0.0f, false);
}

}  // namespace kelvos
