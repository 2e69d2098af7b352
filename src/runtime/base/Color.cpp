/*
 * Converts colours between floats, bytes and hex text, and blends them. Byte colours and gradients
 * blend through the float Lerp, so its clamping holds for them too.
 */
#include "runtime/base/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace kelvos {

namespace {

// Written so that NaN gives 0.
float Saturate(float value) {
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

uint8_t ChannelToByte(float channel) {
    // The cast truncates, so adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(Saturate(channel) * 255.0f + 0.5f);
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    uint32_t packed = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a hex digit, so "12G456" ends early and is
    // refused.
    if (std::from_chars(text.data(), end, packed, 16).ptr != end) {
        return std::nullopt;
    }
    if (text.size() == 6) {
        // Adds an opaque alpha, which also moves red to the top byte: 336699 becomes 336699FF.
        packed = packed << 8 | 0xFF;
    }
    const auto byte = [packed](int shift) { return static_cast<uint8_t>(packed >> shift); };
    return Color32(byte(24), byte(16), byte(8), byte(0)).ToColor();
}

std::string Color::ToHex() const {
    const Color32 bytes = *this;
    return fmt::format("{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

Color32::Color32(Color color)
    : r(ChannelToByte(color.r)), g(ChannelToByte(color.g)), b(ChannelToByte(color.b)), a(ChannelToByte(color.a)) {}

Color Lerp(Color a, Color b, float t) {
    return a + (b - a) * Saturate(t);
}

Color32 Lerp(Color32 a, Color32 b, float t) {
    return Lerp(a.ToColor(), b.ToColor(), t);
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) {
        return Color::White();
    }
    // The strict comparison keeps the divisor below above zero. With keys at 0.2 and 0.6, time 0.3
    // blends a quarter of the way.
    const auto next = std::ranges::find_if(keys, [time](const Key& key) { return key.time > time; });
    if (next == keys.begin()) {
        return keys.front().color;
    }
    if (next == keys.end()) {
        return keys.back().color;
    }
    const Key& previous = *(next - 1);
    return Lerp(previous.color, next->color, (time - previous.time) / (next->time - previous.time));
}

}  // namespace kelvos
