#pragma once

namespace kelvos::widgets {
class ScrollView;
}  // namespace kelvos::widgets

namespace kelvos {

class UXFactory;
class UXSprite;

// Shows a scroll view's two arrows while there is more to see that way.
class UXScrollSpriteHandler {
public:
    // The arrows are "Sprite" + the view's name + "ScrollUp" and so on; a layout need not have them.
    void InitScrollSprites(UXFactory* source, const widgets::ScrollView* scrollView);
    void UpdateScrollSprites(float position, bool scrollable);
    void HideScrollSprites();
    bool HasSprites() const;

private:
    Ref<UXSprite> scrollBackSprite;
    Ref<UXSprite> scrollForwardSprite;
};

}  // namespace kelvos
