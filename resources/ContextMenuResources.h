// Identifiers of the view's context menus.
#pragma once

#define IDR_TEXT_CONTEXT_MENU          303
#define IDR_MARGIN_CONTEXT_MENU        309
#define IDR_RULER_CONTEXT_MENU         310
