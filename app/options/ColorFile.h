// Colour-settings files ("*.col") and the colour names of "colordef.txt": parsing and writing
// the text, and reading either from disk with bounds.
#pragma once

#include "settings/ColorItem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Lower-case name -> 0x00BBGGRR colour.
using ColorNameMap = std::map<std::string, std::uint32_t>;
using ColorUserNames = std::array<std::string, 37>;

constexpr std::size_t kFirstUserNamedItem = 32, kLastUserNamedItem = 68;
// A line longer than this is read up to its last whole character within it; the rest is dropped.
constexpr std::size_t kColorFileLineBytes = 511;
// Larger files are refused as damaged.
constexpr std::size_t kColorFileMaxBytes = 1024 * 1024;
constexpr std::size_t kUserNameMaxBytes = 250;

// The lines of a text (CR LF, LF or CR ends), each cut to at most maxBytes at a character boundary.
std::vector<std::string> SplitColorFileLines(const std::string& text, std::size_t maxBytes = kColorFileLineBytes);

// Lines "name red green blue" (numbers with base 0, each clamped to 0..255); other lines are ignored.
ColorNameMap ParseColorNames(const std::string& text);

// The whole text of a colour-settings file for the items and user names ('\n' line ends).
std::string WriteColorFile(const ColorItems& items, const ColorUserNames& userNames, const ColorNameMap& names);

struct ColorFileRead {
    bool changed = false;  // an item's colour, switch or user name differs from before
    bool damaged = false;  // not text (a NUL byte) or too large: nothing was taken
};

// Applies the usable lines of a colour-settings file to the working items and names.
ColorFileRead ReadColorFile(const std::string& text, ColorItems& items, ColorUserNames& userNames,
                            const ColorNameMap& names);

// A user name as the page stores it: trimmed, at most 250 bytes (cut at a character), every
// double quote turned into a single quote.
std::string CleanUserName(const std::string& text);

enum class TextFileRead { kOk, kCannotOpen, kDamaged };
// A whole file from disk through os::Files(); kDamaged when reading failed or the file is
// larger than kColorFileMaxBytes.
TextFileRead ReadColorTextFile(const std::string& path, std::string& text);
// Writes text in text mode, replacing a file there only once the new one is whole; false, with
// every file as it was, when creating, writing or closing failed.
bool WriteColorTextFile(const std::string& path, const std::string& text);

// "colordef.txt" of the share folder; empty when it is missing or unreadable.
ColorNameMap LoadColorNames(const std::string& shareDir);
