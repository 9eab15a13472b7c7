// Lead and trail byte pairing of typed characters.
#include "view/LeadBytePairing.h"

#include "base/Sjis.h"

TxTypedByte TxLeadBytePairing::Feed(unsigned char byte) {
    TxTypedByte result;
    if (lead != 0) {
        const unsigned char waiting = lead;
        lead = 0;
        if (sjis::IsTrailByte(byte)) {
            result.action = TxTypedByte::kPair;
            result.code = static_cast<unsigned>(waiting) << 8 | byte;
            return result;
        }
        // A stray lead never reaches the document: it would make the next character unreadable.
        result.droppedLead = true;
    }
    if (sjis::IsLeadByte(byte)) {
        lead = byte;
        result.action = TxTypedByte::kWait;
        result.code = byte;
        return result;
    }
    result.action = TxTypedByte::kSingle;
    result.code = byte;
    return result;
}

bool TxLeadBytePairing::Clear() {
    const bool was = lead != 0;
    lead = 0;
    return was;
}
