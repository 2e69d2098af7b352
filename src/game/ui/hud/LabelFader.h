#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class UXElement;
class UXFactory;
class UXLabel;

// Keeps a label on screen for a while, fades it out, then destroys the element that holds it.
class LabelFader final : public Object, public virtual IViewFrameTimeObserver {
public:
    using CompleteDelegate = Delegate<void(LabelFader*)>;

    // With both times 0 the label stays until Destroy is called.
    LabelFader(UXLabel* label, UXFactory* uxFactory, float showTime, float fadeTime, CompleteDelegate onComplete,
               int lineCount, UXElement* objectToDestroy);

    void OnViewFrameTime(float dt) override;
    // Ends the fader when that takes the label past the top of the screen.
    void MoveUp(int linesToMove);
    void Destroy();
    UXLabel* Label() const;

    int LineCount;

private:
    Ref<UXLabel> label;
    Ref<UXFactory> uxFactory;
    Ref<UXElement> objectToDestroy;
    CompleteDelegate onComplete;
    float remainingTime;
    float fadeTime;
};

}  // namespace kelvos
