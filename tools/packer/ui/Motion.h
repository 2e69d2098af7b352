#pragma once

namespace kelvos::engine {
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos::packer {

struct Line;
class Look;

// Whether a line is a tween, a clip or a state, rather than an object.
bool IsMotion(const Line& line);

// The objects that motion lines fade or move, each of which needs a component for it.
struct MotionTargets {
    void Collect(const Line& owner);

    std::set<std::string> faded;
    std::set<std::string> moved;
};

// Adds the tweens, the clip player and the animator that a line's children describe to its node.
// `position` is where the layout puts the object.
void AddMotion(const Line& owner, Vec2 position, const Look& look, engine::PropertyBag& node);

}  // namespace kelvos::packer
