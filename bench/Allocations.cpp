#include "Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Both sides are replaced, so that a sanitizer sees malloc matched by free. They are called through
// pointers, or the compiler would take the library's own operators for a mismatch with ours. The
// count is atomic because the drivers and the web transport have threads of their own.
namespace {
std::atomic<int64_t> allocationCount = 0;
void* (*volatile const allocateMemory)(std::size_t) = std::malloc;
void* (*volatile const allocateAligned)(std::size_t, std::size_t) = std::aligned_alloc;
void (*volatile const releaseMemory)(void*) = std::free;
}  // namespace

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = allocateMemory(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a whole number of alignments.
    if (void* memory = allocateAligned(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

// The standard library asks for temporary buffers without exceptions.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return ::operator new(size, alignment, std::nothrow);
}

void operator delete(void* memory) noexcept {
    releaseMemory(memory);
}

void operator delete[](void* memory) noexcept {
    releaseMemory(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    releaseMemory(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    releaseMemory(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept {
    releaseMemory(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept {
    releaseMemory(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    releaseMemory(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    releaseMemory(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    releaseMemory(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    releaseMemory(memory);
}

void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    releaseMemory(memory);
}

void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    releaseMemory(memory);
}

int64_t kelvos::AllocationCount() {
    return allocationCount.load(std::memory_order_relaxed);
}
