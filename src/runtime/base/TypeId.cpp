/*
 * Answers questions about a class's ancestors from the type_info records of the Itanium C++ ABI.
 * Such a record links to its direct bases in one of two forms, and the searches climb these links
 * recursively, depth first. A type without bases matches neither form and ends the climb.
 */
#include "runtime/base/TypeId.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <span>

namespace kelvos {

bool TypeId::IsA(TypeId base) const {
    if (!info || !base) {
        return false;
    }
    if (*this == base) {
        return true;
    }
    // This form means one public, non-virtual base at offset zero. Other classes with bases use
    // the form below, even with a single base, and access is not checked there.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(info)) {
        return TypeId(single->__base_type).IsA(base);
    }
    if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(info)) {
        // The array is declared with one element; the real number is in __base_count.
        for (const auto& parent : std::span(&several->__base_info[0], several->__base_count)) {
            if (TypeId(parent.__base_type).IsA(base)) {
                return true;
            }
        }
    }
    return false;
}

bool TypeId::IsNamed(std::string_view name) const {
    if (!info) {
        return false;
    }
    // Name drops the scope, so the name must be given without its namespace.
    if (Name() == name) {
        return true;
    }
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(info)) {
        return TypeId(single->__base_type).IsNamed(name);
    }
    if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(info)) {
        for (const auto& parent : std::span(&several->__base_info[0], several->__base_count)) {
            if (TypeId(parent.__base_type).IsNamed(name)) {
                return true;
            }
        }
    }
    return false;
}

TypeId TypeId::Base() const {
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(info)) {
        return TypeId(single->__base_type);
    }
    if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(info)) {
        for (const auto& parent : std::span(&several->__base_info[0], several->__base_count)) {
            // Takes the first non-virtual base in order of declaration.
            if (!parent.__is_virtual_p()) {
                return TypeId(parent.__base_type);
            }
        }
    }
    return {};
}

std::string TypeId::Name() const {
    if (!info) {
        return {};
    }
    // __cxa_demangle allocates with malloc, hence free. If it fails, the mangled name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info->name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string name = demangled ? demangled.get() : info->name();
    // Searching back from the first "<" ignores scopes in template arguments: "a::B<c::D>" gives
    // "B<c::D>".
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace kelvos
