#pragma once

namespace kelvos {

// One state of a StateMachine.
class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter() = 0;
    virtual void OnExit(IState* nextState) = 0;
};

// Knows which types of state may follow which, but only reports a change that it does not know, and
// makes it all the same. Types match exactly, not by base class.
class StateMachine : public Object {
public:
    void SetLegalTransition(TypeId fromType, TypeId toType);
    template <class From, class To>
    void SetLegalTransition() {
        SetLegalTransition(TypeId::Of<From>(), TypeId::Of<To>());
    }

    // A wildcard may be entered from, and left for, any state.
    void SetLegalTransition(TypeId wildcardType);
    template <class Wildcard>
    void SetLegalTransition() {
        SetLegalTransition(TypeId::Of<Wildcard>());
    }

    IState* CurrentState() const { return curState; }
    // The current state as a T (or a subclass of it), or null.
    template <class T>
    T* CurrentStateAs() const {
        return Cast<T>(curState);
    }
    template <class T>
    bool IsIn() const {
        return CurrentStateAs<T>() != nullptr;
    }
    TypeId PreviousStateType() const { return prevStateType; }
    bool IsLegalTransition(IState* state) const;

    // Tells whether the change was legal.
    virtual bool SetState(IState* state);

protected:
    Ref<IState> curState;
    TypeId prevStateType;
    bool changingState = false;

private:
    std::vector<std::pair<TypeId, TypeId>> legalTransitions;
    std::vector<TypeId> wildcardStates;
};

}  // namespace kelvos
