// The PL/SQL keyword table, compared without case.
#pragma once

#include "plugins/web/KeywordTable.h"

extern KeywordHashTable g_plsqlKeywords;
