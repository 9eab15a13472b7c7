// Identifiers of the print preview: its tool bar's commands and windows.
#pragma once

#define ID_PREVIEW_PRINT               37200
#define ID_PREVIEW_NEXT                37201
#define ID_PREVIEW_PREVIOUS            37202
#define ID_PREVIEW_PAGES               37203
#define ID_PREVIEW_ZOOM_IN             37204
#define ID_PREVIEW_ZOOM_OUT            37205
#define ID_PREVIEW_CLOSE               37206

// The preview's tool bar, and the frame's own client while the preview takes its place.
#define IDW_PREVIEW_BAR                37210
#define IDW_PREVIEW_HIDDEN_CLIENT      37211
