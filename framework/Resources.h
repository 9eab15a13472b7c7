// Where the framework finds its resources, and reading strings from the string table.
#pragma once

#include <windows.h>

#include <string>

// The module that holds menus, strings, tool bars and icons (the program itself by default;
// tests point it at the program file loaded as data).
HINSTANCE GetResourceInstance();
void SetResourceInstance(HINSTANCE instance);

// The string-table text of id, empty when there is none.
std::string LoadResourceString(UINT id);

// Field index (0-based) of a text whose fields are separated by '\n'; empty when missing.
std::string ResourceStringField(const std::string& text, int index);

// The string-table text of id with its one "%s" replaced by argument.
std::string FormatResourceString(UINT id, const char* argument);
