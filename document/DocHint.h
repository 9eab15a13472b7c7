// The hint numbers a document sends to its views with UpdateAllViews.
#pragma once

enum DocHint {
    HINT_ALL = 0,
    HINT_BOOKMARK = 2,
    HINT_COMMAND = 4,
    HINT_REDO = 5,
    HINT_UNDO = 6,
    HINT_RESCAN = 7,
    HINT_FILESTATUS = 8,
    HINT_EDITPROHIBITED = 9,
    HINT_DISPLAYSETTINGS = 10,
    HINT_MARKSCLEARED = 11,
    HINT_BEFORELAYOUT = 13,
    HINT_AFTERLAYOUT = 14,
    HINT_LANGUAGECHANGED = 15,
    HINT_NEWDOCUMENT = 16,
    HINT_SEARCHHIGHLIGHT = 17,
};
