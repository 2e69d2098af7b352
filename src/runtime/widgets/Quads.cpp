/*
 * Appends one rectangle as four vertices in the order Batcher::FillMesh relies on, which cuts each
 * group of four from corner 0 to corner 2.
 */
#include "runtime/widgets/Quads.h"

namespace kelvos::widgets {

void Quads::Add(const Rect& rect, const Rect& uv, const Color& color, bool tinted) {
    vertices.push_back({rect.Min(), uv.Min(), color, tinted});
    vertices.push_back({{rect.x, rect.YMax()}, {uv.x, uv.YMax()}, color, tinted});
    vertices.push_back({rect.Max(), uv.Max(), color, tinted});
    vertices.push_back({{rect.XMax(), rect.y}, {uv.XMax(), uv.y}, color, tinted});
}

}  // namespace kelvos::widgets
