#pragma once

namespace kelvos::packer {

// The value of a text such as "3", "-0.5" or "(4+1)*sin(30)", or nothing when it is no such text.
// Knows + - * / %, brackets, and sin, cos (of degrees), sqrt, abs, floor and hash (a fixed
// pseudo-random number in 0..1 for each argument).
std::optional<double> Calculate(std::string_view text);

}  // namespace kelvos::packer
