#pragma once

namespace kelvos {

class Entity;
class UXElement;

// Blocks the player during scripted moments, but for chosen elements, entities or deploying. Buttons,
// the building selector and the deployers ask it before they act. Calls are not counted: the last one wins.
class UserInputInhibitor final : public Object {
public:
    UserInputInhibitor();

    bool IsDenying() const { return deny; }
    bool IsAllowable(const UXElement* element) const;
    bool IsAllowable(const Entity* entity) const;
    bool IsDeployAllowed() const { return !deny || deployAllowed; }

    // Forgets what was allowed, except the elements that are always allowed.
    void DenyAll();
    void DenyAllForSeconds(float seconds);
    void AllowAll();

    void AllowOnly(UXElement* element);
    void AllowOnly(Entity* entity);
    // Exactly these, without the elements that are always allowed.
    void AllowOnly(const std::vector<UXElement*>& elements);
    void AddToAllow(UXElement* element);
    void AlwaysAllowElement(UXElement* element);
    void AllowDeploy() { deployAllowed = true; }

private:
    bool deny = false;
    bool deployAllowed = false;
    uint32_t denyTimerId = 0;
    // Weak, because nobody withdraws the elements of a closed screen.
    std::vector<Weak<UXElement>> allowableElements;
    std::vector<Weak<UXElement>> globalyAllowableElements;
    std::vector<Weak<Entity>> allowableEntities;
};

}  // namespace kelvos
