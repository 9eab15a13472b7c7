// Runs a peer program (sed, iconv, expand) as a filter over given bytes, for the tests that
// compare our output with the peer's. Native builds only: Wine has no such programs.
#pragma once

#include <string>

// The standard output of `LC_ALL=C command < file` where the file holds the input; empty when
// the command could not run.
std::string PeerFilter(const std::string& command, const std::string& input);
