// What crosses between the program and a language plug-in: the interface version, the exported
// functions' types and the program's own factory behind its two exports.
#pragma once

struct LanguageRecord;
class TextScanner;

constexpr int kPluginInterfaceVersion = 512;

#if defined(_WIN32) && !defined(_WIN64)
#define VELIN_STDCALL __stdcall
#else
#define VELIN_STDCALL
#endif

// The exports, looked up by their decorated names _LxCreateTextScanner@4 and so on.
using LxCreateTextScannerFn = TextScanner*(VELIN_STDCALL*)(const char* languageId);
using LxGetLangTableFn = const LanguageRecord*(VELIN_STDCALL*)();
using LxGetTagPatternFn = const char*(VELIN_STDCALL*)();
using LxGetVersionFn = int(VELIN_STDCALL*)();

// The program's built-in scanners: null for a null id; "C", "C++" and "MAIL" get their own,
// every other id the plain keyword scanner. Null when memory runs out.
TextScanner* CreateBuiltinTextScanner(const char* languageId) noexcept;
