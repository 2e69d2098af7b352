#pragma once

namespace kelvos {

// The names of the HUD elements that are to be visible.
class HudConfig final : public Object {
public:
    explicit HudConfig(std::vector<std::string> elementNames = {}) : elements(std::move(elementNames)) {}

    void Add(const std::string& name);
    void Remove(const std::string& name);
    bool Has(const std::string& name) const;

private:
    std::vector<std::string> elements;
};

}  // namespace kelvos
