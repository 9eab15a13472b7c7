// When the check for changes made to the open file outside runs: not inside a loop of the
// window system or a modal box, where its question could not be answered, but after it, never
// dropped; a second request while one check asks is already answered by that one.
#pragma once

// What holds the program when a check's turn comes.
struct TxExternalCheckState {
    bool checkRunning = false;    // a check runs, its question may be up
    bool documentBusy = false;    // the document runs an operation
    bool modal = false;           // a modal box or dialog, or the print preview, is up
    bool moveOrSizeLoop = false;  // the window is moved or sized
    bool menuLoop = false;        // a menu is tracked
    bool mouseCaptured = false;   // a window holds the mouse
};

enum class ExternalCheckTurn {
    kRun,   // now
    kWait,  // once nothing holds the program
    kDrop,  // the running check answers it
};

ExternalCheckTurn DecideExternalCheck(const TxExternalCheckState& state);
