#pragma once

// What every reader fuzz target needs before its first input: an offscreen
// GUI application (fonts, pictures) and a private storage folder.
namespace zorv::fuzz {

void ensureApp();
// Aborts the run with the reason: a finding of the fuzzer.
[[noreturn]] void fail(const char* why);

} // namespace zorv::fuzz
