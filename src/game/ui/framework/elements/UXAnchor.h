#pragma once

#include "game/ui/framework/elements/UXElement.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXCamera;

// An element pinned to a side or corner of the screen, directly under the UI
// camera.
class UXAnchor : public UXElement {
public:
    explicit UXAnchor(UXCamera* uxCamera);

protected:
    void Init(engine::SceneObject* anchorRoot, widgets::Pivot side);
};

// The bottom right corner, for diagnostics.
class UXPerformanceAnchor final : public UXAnchor {
public:
    UXPerformanceAnchor();
};

// The bottom left corner: what hangs here takes screen pixels as its local
// position.
class UXWorldAnchor final : public UXAnchor {
public:
    UXWorldAnchor();
};

}  // namespace kelvos
