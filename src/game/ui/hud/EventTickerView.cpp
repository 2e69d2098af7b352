/*
 * Clones the ticker strip from its template and rolls a list of stored statuses through the
 * clone's lines. Statuses are only stored by StoreTickerObject; UpdateTickerObject copies one onto
 * a line, called from outside or by OnViewFrameTime. The rolling starts with AnimateTickerAtIndex
 * or AnimateTickerBgAtIndex, which register the view for frame time, and it runs until
 * DestroyElements takes it off again.
 */
#include "game/ui/hud/EventTickerView.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/values/EventTickerObject.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/screens/ElementScope.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

EventTickerView::EventTickerView(UXFactory* factory) : factory(factory) {
    constexpr const char* CLONE_NAME = "GalaxyConflictTickerClone";
    elementTicker = factory->CloneElement<UXElement>(factory->GetElement<UXElement>("GalaxyConflictTicker"), CLONE_NAME,
                                                     Service::UXController->WorldAnchor->Root());

    const ElementScope clone(factory, CLONE_NAME);
    elementStatus = clone.Element("GalaxyConflictStatus");
    labelStatusTitle = clone.Label("LabelConflictStatusTitle");
    elementBgSprite = clone.Sprite("SpriteConflictStatusBg");
    // Read before a status recolours the sprite, so this keeps the template's own colour.
    DefaultTickerBgColor = elementBgSprite->Color();
    for (int slot = 0; slot < TOTAL_EVENT_TICKER_COUNT; ++slot) {
        tickerLabels[slot] = clone.SetText(Format("LabelConflictStatusEvent{0}", slot + 1), "");
        tickerButtons[slot] = clone.Button(Format("LabelConflictStatusEvent{0}Btn", slot + 1));
    }
    // Its animator finds the lines by their names in the template.
    factory->RevertToOriginalNameRecursively(elementStatus->Root(), CLONE_NAME);
}

void EventTickerView::StoreTickerObject(EventTickerObject* status, int index) {
    // An index past the end is not kept: with two statuses stored, index 5 lands at 2. Filling
    // from 0 upwards keeps the caller's indexes and the list's in step.
    if (index < CountOf(tickerDataObjects)) {
        tickerDataObjects[index] = status;
    } else {
        tickerDataObjects.emplace_back(status);
    }
}

EventTickerObject* EventTickerView::GetTickerObject(int index) const {
    return index < CountOf(tickerDataObjects) ? tickerDataObjects[index].Get() : nullptr;
}

// An index past the list leaves the line as it was, so rolling over an empty list changes nothing.
// The background is one sprite for the whole strip and takes the colour of whichever status was
// written last.
void EventTickerView::UpdateTickerObject(int tickerViewIndex, int tickerDataObjectIndex) {
    const EventTickerObject* status = GetTickerObject(tickerDataObjectIndex);
    if (!status) {
        return;
    }
    SetLabelText(status->message, tickerViewIndex);
    SetButtonOnClicked(status->onClickFunction, tickerViewIndex);
    SetLabelTextColor(status->textColor, tickerViewIndex);
    SetBgSpriteTickerColor(status->bgColor);
    SetButtonTag(status->planet, tickerViewIndex);
}

void EventTickerView::SetTitleText(const std::string& text) {
    labelStatusTitle->SetText(text);
}

void EventTickerView::SetLabelText(const std::string& text, int index) {
    // The line index must be 0 to 3; at() throws beyond that.
    tickerLabels.at(index)->SetText(text);
}

void EventTickerView::SetLabelTextColor(const Color& color, int index) {
    tickerLabels.at(index)->SetTextColor(color);
}

void EventTickerView::SetButtonOnClicked(Delegate<void(UXButton*)> onClicked, int index) {
    tickerButtons.at(index)->OnClicked = std::move(onClicked);
}

void EventTickerView::SetButtonTag(const Cookie& tag, int index) {
    tickerButtons.at(index)->Tag = tag;
}

void EventTickerView::SetBgSpriteTickerColor(const Color& color) {
    elementBgSprite->SetColor(color);
}

void EventTickerView::AnimateStatusTitleText() {
    // The exchange lets the trigger fire once per view, however often this is called.
    if (!std::exchange(animatedTickerTitle, true)) {
        SetTrigger("Show");
    }
}

void EventTickerView::AnimateTickerAtIndex(int index) {
    if (index == 0 || isAnimating) {
        return;
    }
    // The count is part of the trigger's name: two lines fire "Show2", while plain "Show" belongs
    // to the title.
    SetTrigger(Format("Show{0}", index));
    RestartRolling();
    isAnimating = true;
    maxTickerViewsUsed = index;
}

void EventTickerView::AnimateTickerBgAtIndex(int) {
    RestartRolling();
}

void EventTickerView::SetTrigger(const std::string& trigger) {
    if (auto* animator = elementStatus->Root()->GetComponent<engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

void EventTickerView::RestartRolling() {
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    currentViewFrameTimeElapsed = 0;
    // The position in the status list is left alone, so a restart goes on from the status reached.
    currentTickerViewIndex = 0;
}

void EventTickerView::OnViewFrameTime(float dt) {
    currentViewFrameTimeElapsed += dt;
    if (currentViewFrameTimeElapsed <= ANIM_SHOW_INTERVAL_TIME_IN_SECONDS) {
        return;
    }
    // The surplus is dropped, so a step takes three seconds plus the rest of the frame that passed
    // them.
    currentViewFrameTimeElapsed = 0;
    // The two wrap apart, so with more statuses than lines the statuses travel through the lines.
    if (++currentTickerViewIndex >= maxTickerViewsUsed) {
        currentTickerViewIndex = 0;
    }
    if (++currentTickerDataObjectIndex >= CountOf(tickerDataObjects)) {
        currentTickerDataObjectIndex = 0;
    }
    UpdateTickerObject(currentTickerViewIndex, currentTickerDataObjectIndex);
}

void EventTickerView::DestroyElements() {
    // The factory is held weakly and may be gone first. Unregistering happens either way, or frame
    // time would go on reaching this view.
    if (elementTicker && factory) {
        factory->DestroyElement(elementTicker);
    }
    elementTicker = nullptr;
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

}  // namespace kelvos
