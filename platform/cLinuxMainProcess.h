// The process check: whether a program of a given name runs on the machine.
#pragma once

namespace orvex {

// True when a running process's program name (its first command-line
// argument after the last '/') equals name without case. Reads /proc; false
// when it cannot be read.
bool cLinuxMain_CheckProcessInMemory(const char* name);
// The same over another folder laid out like /proc.
bool cLinuxMain_CheckProcessInFolder(const char* folder, const char* name);

}  // namespace orvex
