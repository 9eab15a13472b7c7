// The open policy: whether a file or a new document opens in this window, starts a further
// instance of the program, or only brings the open file to the front.
#pragma once

enum class OpenAction { kOpenHere, kNewInstance, kActivate };

// The document in the main window as the policy sees it.
struct TxOpenState {
    bool hasDocument = false;
    bool samePath = false;  // the file asked for is the document's (an open only)
    bool modified = false;
    bool hasPath = false;
};

// Policies: 0 always here, 1 always a new instance, 2 a new instance when the document is
// modified, 3 a new instance unless the document is unmodified and untitled. Other values
// count as 0.
OpenAction DecideOpen(int policy, const TxOpenState& state);
// The same for a new document: never kActivate.
OpenAction DecideNew(int policy, const TxOpenState& state);
