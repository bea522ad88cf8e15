// cLinuxMain_CheckProcessInMemory: whether a program of a given name runs,
// found through the process file system.
#pragma once

namespace orvex {

// True when a running process's program name equals name, without case. The
// program name is what follows the last '/' of the whole command line, so a
// later argument holding a '/' decides it ("/usr/bin/foo /tmp/x" is "x").
// Kernel threads (empty command lines) and unreadable entries are skipped;
// false when /proc cannot be read.
bool cLinuxMain_CheckProcessInMemory(const char* name);
// The same over another process folder laid out like /proc.
bool cLinuxMain_CheckProcessInFolder(const char* procFolder, const char* name);

}  // namespace orvex
