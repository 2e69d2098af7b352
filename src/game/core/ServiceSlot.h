#pragma once

namespace kelvos {

// What all service slots share: they keep their service alive, and can be emptied together.
class SlotBase {
public:
    SlotBase(const SlotBase&) = delete;
    SlotBase& operator=(const SlotBase&) = delete;

    static void EmptyAll();

protected:
    explicit SlotBase(const char* name);

    // Throws if the slot is taken.
    void Fill(void* service, Object* owner);
    void Empty();
    [[noreturn]] void ThrowEmpty() const;

    // Empty also if the service's constructor threw after registering it, or the scene was replaced.
    void* Held() const { return holder ? service : nullptr; }

private:
    const char* name;
    void* service = nullptr;
    Ref<Object> holder;
    SlotBase* next;
};

// The global place of one service. Reading looks nothing up; `->` on an empty slot throws.
template <class T>
class Slot : public SlotBase {
public:
    explicit Slot(const char* name) : SlotBase(name) {}

    void operator=(T* value) { Fill(value, detail::ToObject(value)); }
    // Lets a successor register, as when a test rebuilds a service from changed data. The old service lives
    // on for as long as others hold it.
    void Clear() { Empty(); }

    T* Get() const { return static_cast<T*>(Held()); }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* held = Get();
        if (!held) [[unlikely]] {
            ThrowEmpty();
        }
        return held;
    }
};

// A slot that makes its service when it is first read. Reading it needs the service's class, and so its header.
template <class T>
class LazySlot : private Slot<T> {
public:
    explicit LazySlot(const char* name) : Slot<T>(name) {}

    T* Get() {
        if (!this->Held()) {
            Slot<T>::operator=(New<T>());
        }
        return Slot<T>::Get();
    }
    T* operator->() { return Get(); }
};

}  // namespace kelvos
