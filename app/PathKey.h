// The form in which two paths of one file compare equal as text.
#pragma once

#include <string>

// ASCII letters lowered and '/' written as '\', stepping over double-byte characters whole.
void NormalizePathKey(std::string& path);

// Whether two full paths name the same file by their keys.
bool SamePathKey(const std::string& a, const std::string& b);
