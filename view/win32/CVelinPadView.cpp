// The program's concrete editor view.
#include "view/win32/CVelinPadView.h"
