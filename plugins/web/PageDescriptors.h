// The descriptions of the page types' sub-languages, one per range (state >> 7), each with the
// comment markers of the language that range holds in that page type.
#pragma once

#include "language/TextScanner.h"

// HTML, ASP, JSP, PHP and PSP pages: Java in range 4, PHP in range 5, PL/SQL in range 6.
extern const LanguageDescriptor kHtmlDescriptors[8];
// ASP.NET pages: Visual Basic in range 4, C# in range 5, C++ in range 6.
extern const LanguageDescriptor kAspNetDescriptors[8];
// eRuby pages: Ruby in range 4; ranges 5 and 6 are never entered.
extern const LanguageDescriptor kERubyDescriptors[8];
