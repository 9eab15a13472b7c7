// The static descriptions of the program's built-in languages: plain text, C, C++ and mail.
#pragma once

#include "language/TextScanner.h"

extern const LanguageDescriptor kTextDescriptor;
extern const LanguageDescriptor kCDescriptor;
extern const LanguageDescriptor kCppDescriptor;
extern const LanguageDescriptor kMailDescriptor;
