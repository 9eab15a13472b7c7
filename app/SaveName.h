// The name the save dialog proposes for a document that has no file yet.
#pragma once

#include <string>

// The title without its modified mark " *", cut before the first of "#%;/\", trimmed, with the
// template's filter extension (".txt", or empty) appended.
std::string ProposedSaveName(const std::string& title, const std::string& filterExtension);
