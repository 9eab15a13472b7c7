// The Java keyword table: keywords (class and interface of kind 0x100) and class names with their packages.
#pragma once

#include "plugins/web/KeywordTable.h"

extern KeywordHashTable g_javaKeywords;
