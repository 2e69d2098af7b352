/*
 * Empties an objective slot, destroying its projectors before the references to them are
 * overwritten.
 */
#include "game/galaxy/details/ObjectiveViewData.h"

#include "game/views/camera/projectors/GeometryProjector.h"

namespace kelvos {

void ObjectiveViewData::Clear() {
    for (GeometryProjector* projector : {GeoControlCrate.Get(), GeoControlIcon.Get()}) {
        if (projector) {
            projector->Destroy();
        }
    }
    *this = *New<ObjectiveViewData>();
}

}  // namespace kelvos
