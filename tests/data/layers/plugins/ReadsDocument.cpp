// A plug-in reading the document.
#include "base/Sjis.h"

#include "document/TextLine.h"
