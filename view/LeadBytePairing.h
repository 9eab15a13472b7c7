// Pairs the two WM_CHAR bytes of a double-byte character: a lead byte waits for its trail byte.
#pragma once

// What to do with one typed byte.
struct TxTypedByte {
    enum Action {
        kWait,    // a lead byte: keep it until the next byte
        kPair,    // code holds lead << 8 | trail: insert both bytes
        kSingle,  // code holds the byte: handle it alone
    };
    Action action = kSingle;
    unsigned code = 0;
    // A waiting lead byte was dropped because this byte cannot be its trail.
    bool droppedLead = false;
};

class TxLeadBytePairing {
public:
    // A byte 32-255 typed as a character.
    TxTypedByte Feed(unsigned char byte);
    // Control characters and focus changes end any waiting lead byte; true when one waited.
    bool Clear();
    bool Pending() const { return lead != 0; }

private:
    unsigned char lead = 0;
};
