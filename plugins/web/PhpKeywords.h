// The PHP keyword table: rows of kind 0x100 compare with case, the rest without.
#pragma once

#include "plugins/web/KeywordTable.h"

extern KeywordHashTable g_phpKeywords;
