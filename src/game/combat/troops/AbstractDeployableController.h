#pragma once

namespace kelvos {

// The base of the services that bring units into a battle.
class AbstractDeployableController : public Object {
public:
    // The first deployment is what starts a battle.
    static void EnsureBattlePlayState();
};

}  // namespace kelvos
