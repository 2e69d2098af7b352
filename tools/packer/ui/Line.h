#pragma once

#include "packer/Diagnostics.h"

namespace kelvos::packer {

// One line of a layout or a drawing, with the lines below it: `kind Name word key=value ...`.
//
// Reading a word marks it as understood, so that whatever is left can be reported as a mistake.
// Of words with the same key the last one counts, and an empty value is as good as none.
struct Line {
    struct Word {
        std::string key;
        // Nothing for a bare word.
        std::optional<std::string> value;
        mutable bool understood = false;
    };

    // Sizes ("20x30"), offsets ("4,8") and sides ("top-left") get the keys "size", "at" and "side".
    static Word ParseWord(const std::string& token);

    bool Flag(std::string_view key) const;
    std::optional<std::string> Value(std::string_view key) const;
    std::string Required(std::string_view key) const;
    float Number(std::string_view key, float fallback) const;
    // Empty when the key is absent.
    std::vector<float> Numbers(std::string_view key) const;
    // One number serves for both.
    Vec2 Pair(std::string_view key, Vec2 fallback = {}) const;
    // One number serves for all four.
    Vec4 Four(std::string_view key) const;
    std::vector<float> ParseNumbers(const std::string& text) const;

    // "shrink-to-fit" names the member ShrinkToFit.
    template <NamedEnum E>
    std::optional<E> Choice(std::string_view key) const {
        const std::optional<std::string> text = Value(key);
        const std::optional<E> member = text ? ParseEnum<E>(ToMemberName(*text)) : std::nullopt;
        if (text && !member) {
            Fail(fmt::format("'{}' is no value for {}", *text, key));
        }
        return member;
    }

    void RequireAllUnderstood() const;
    [[noreturn]] void Fail(const std::string& message) const;

    std::string kind;
    std::string name;
    std::vector<Word> words;
    std::vector<Line> children;
    Where where;

private:
    static std::string ToMemberName(std::string_view text);
};

}  // namespace kelvos::packer
