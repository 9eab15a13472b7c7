// What an editor view asks of the program's main frame; the main frame implements it.
#pragma once

class TxViewFrame {
public:
    // The message pane's text (null or empty: the idle prompt).
    virtual void SetStatusMessage(const char* text) = 0;

protected:
    ~TxViewFrame() = default;
};
