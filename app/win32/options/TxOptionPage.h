// The base of the options sheet's pages: the settings record they edit and the sheet's queue of
// change messages, filled by the pages' OK handlers and delivered by the sheet.
#pragma once

#include "app/win32/TxPropertyPage.h"

class OptionChangeQueue;
class TxSettings;

class TxOptionPage : public TxPropertyPage {
public:
    TxOptionPage(UINT templateId, TxSettings* record) : TxPropertyPage(templateId), settings(record) {}

    // ORs flags into the sheet's entry of the message.
    void QueueChange(unsigned message, unsigned flags);

    TxSettings* settings;
    OptionChangeQueue* pendingMessages = nullptr;

protected:
    bool OnInitDialog() override;
};
