// The language registry as documents see it: each language property of the language map
// offered as a bindable language with its layout and word-character overrides, and the
// extension map for the choice by extension.
#pragma once

#include "document/DocumentSettings.h"

// The catalog over the program's language and extension maps.
TxLanguageCatalog& RegistryLanguageCatalog();
