#pragma once

// What each fuzzer in this folder defines; Fuzzing.cpp hands it to libFuzzer. See scripts/fuzz.
namespace kelvos::fuzzing {

// Sets up what the reader needs, once, and gives sound inputs to start from.
std::vector<std::string> Prepare();

// Reads one input. A crash, a hang, a huge allocation or an escaping exception is a finding.
void Read(std::string_view input);

// For fuzzers whose reader complains to the game's logger.
void StartSilentLogger();

}  // namespace kelvos::fuzzing
