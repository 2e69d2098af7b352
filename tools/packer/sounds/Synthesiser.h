#pragma once

namespace kelvos::packer {

class YamlValue;

inline constexpr int SOUND_SAMPLE_RATE = 22050;

// Renders a sound's description (docs/content.md, "Sounds") to mono samples.
std::vector<int16_t> Synthesise(const YamlValue& sound);

}  // namespace kelvos::packer
