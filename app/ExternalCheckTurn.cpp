// The turn of the outside-change check.
#include "app/ExternalCheckTurn.h"

ExternalCheckTurn DecideExternalCheck(const TxExternalCheckState& state) {
    // Tested first: the running check's own question may be up as a modal box, which would
    // otherwise give kWait and ask a second time.
    if (state.checkRunning) return ExternalCheckTurn::kDrop;
    if (state.documentBusy || state.modal || state.moveOrSizeLoop || state.menuLoop || state.mouseCaptured) {
        return ExternalCheckTurn::kWait;
    }
    return ExternalCheckTurn::kRun;
}
