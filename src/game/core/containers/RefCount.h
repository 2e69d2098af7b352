#pragma once

namespace kelvos {

// A counter that several loads share; it never falls below zero.
class RefCount final : public Object {
public:
    explicit RefCount(int32_t count = 0) : count(count) {}

    int32_t Count() const { return count; }
    int32_t AddRef() { return ++count; }
    int32_t Release() { return count < 1 ? 0 : --count; }

private:
    int32_t count;
};

}  // namespace kelvos
