#pragma once

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// Measuring reads the tree as it stands, so it is right in the same frame as any change. The object
// itself is measured whether it is active or not; below it, what is switched off is left out, and a
// clipping panel counts as its region.

// The rectangle around the widgets at and below `object`, in the local units of `space`.
std::optional<Rect> MeasureIn(engine::SceneObject* object, const engine::SceneObject* space);
// The same in the world; of size zero at the object when there are no widgets.
Bounds MeasureInWorld(engine::SceneObject* object);

// The smallest upright rectangle around one that is moved by a matrix.
Rect TransformRect(const Rect& rect, const Mat4& matrix);
Rect Union(const Rect& a, const Rect& b);

}  // namespace kelvos::widgets
