#pragma once

namespace kelvos {

// What one collection of loot has brought; the cookie of LootCollected.
class LootData final : public Object {
public:
    LootData(int32_t credits, int32_t materials, int32_t contraband)
        : Credits(credits), Materials(materials), Contraband(contraband) {}

    int32_t Credits;
    int32_t Materials;
    int32_t Contraband;
};

}  // namespace kelvos
