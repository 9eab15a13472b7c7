// What crosses between the program and a language plug-in: the interface version and the factories.
#pragma once

struct TextScanner;
struct LanguageRecord;

constexpr int kPluginInterfaceVersion = 512;

// The program's built-in scanners (plain text, C, C++, mail); null for an unknown id.
TextScanner* CreateBuiltinTextScanner(const char* languageId) noexcept;
