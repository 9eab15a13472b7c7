// The options pages' common base.
#include "app/win32/options/TxOptionPage.h"

#include "app/options/OptionChangeQueue.h"
#include "app/win32/options/TxOptionSheet.h"

// Links the pages to the sheet's message queue: OnInitDialog finds it through the TxOptionSheet,
// and without one QueueChange drops the message.
void TxOptionPage::QueueChange(unsigned message, unsigned flags) {
    if (pendingMessages) pendingMessages->Queue(message, flags);
}

bool TxOptionPage::OnInitDialog() {
    if (auto* sheet = dynamic_cast<TxOptionSheet*>(GetSheet())) pendingMessages = &sheet->pendingMessages;
    return TxPropertyPage::OnInitDialog();
}
