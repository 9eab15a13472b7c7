// The texts of the header band: file name, date and page.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

// 0 none, 1 the file name, 2 the full path, 3 the full path with "/" for every backslash; a
// document without a path shows its title.
std::string HeaderFileName(int mode, const std::string& path, const std::string& title);

// The file name as it fits width: whole when it does, else "..." and the longest end of it
// that fits, cut at a character and never inside a half-width voiced pair (ﾊﾟ); nothing when
// not even "..." fits. measure gives a text's width.
std::string FitHeaderFileName(const std::string& name, int width, const std::function<int(const std::string&)>& measure);

// The right text as it fits width: whole when it does, else the longest start of it that fits
// and "...", cut as the file name is; nothing when not even "..." fits. The date and the page
// number come first, so they are what stays.
std::string FitHeaderRightText(const std::string& text, int width, const std::function<int(const std::string&)>& measure);

// 0 none, 1 file date, 2 current date, 3 file date and time, 4 current date and time. A file
// date that could not be read gives nothing.
std::string HeaderDate(int mode, const std::optional<std::tm>& fileTime, const std::tm& now);

// Every "%" of the pattern becomes the page number.
std::string HeaderPageText(const std::string& pattern, int page);

// The right side of the band: the date, two blanks, the page text.
std::string HeaderRightText(const std::string& date, const std::string& pageText);

// The band's background text, repeated with two blanks after each copy while it fits the width.
std::string RepeatHeaderText(const std::string& text, int copies);
