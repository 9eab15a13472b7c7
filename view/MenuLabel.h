// Labels of the completion menu: candidate text made safe for a menu item, with an accelerator
// letter no other item of the page uses.
#pragma once

#include <bitset>
#include <string>

// The accelerator characters taken on one menu page, by their upper-case form.
class TxAcceleratorSet {
public:
    bool Used(char c) const;
    void Use(char c);

private:
    std::bitset<128> used_;
};

// Appends up to maxBytes bytes of text to out: '&' doubled, each run of bytes below '!' one blank
// (none at the start or the end), double-byte characters whole, "..." when the text was cut. The
// first ASCII letter or digit at or after byte accelFrom (none when negative) not yet in used gets
// '&' and joins used. Returns that character in upper case, or 0.
int BuildMenuLabel(std::string& out, const char* text, int maxBytes, int accelFrom, TxAcceleratorSet* used);

// Gives a label without accelerator one: the first of A-Z, a-z, 1-9, 0 that occurs in it (before
// a tab) and is unused gets '&'; else the first unused digit is appended as "(&d)". Returns the
// character in upper case, or 0 when every one is used.
int AddFallbackAccelerator(std::string& label, TxAcceleratorSet* used);
