// Builds on the layers below it only.
#include "language/LangProperty.h"
#include "settings/Settings.h"
