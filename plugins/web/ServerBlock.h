// What every sub-language of a page shares: the state layout, the opening of server blocks and
// the end tags of script and style blocks.
#pragma once

#include "plugins/web/HtmlScanner.h"

namespace page {

constexpr int kRangeSize = 128;
constexpr int kMarkupText = 1;
constexpr int kMarkupComment = 2;
constexpr int kEndTagState = 129;
constexpr int kVBScriptBase = 256;
constexpr int kJavaScriptBase = 384;
constexpr int kCssBase = 896;
constexpr int kServerCodeCount = 24;
// Within ranges 2-6 a state is base + kInnerStride * inner + code.
constexpr int kInnerStride = 25;

// The state that comes back when the server block opened with this code (1-23) ends.
int ReturnState(int code);

// Offers the "<" at p to a server block with the given code. Returns true when it dealt with the
// position: it either ended the current token before p or made the block's opening token.
bool OpenServerBlock(TxHtmlScanner& scanner, ScanContext* context, const char* p, int code);
// Whether OpenServerBlock would open a block with the given code at the "<" at p. A block whose
// state would fall on one of its range's here-document states never opens.
bool OpensServerBlock(const TxHtmlScanner& scanner, const char* p, const char* end, int code = 0);

// Whether the text after a "<" begins "/script" (or "/style") without case, not followed by a
// name character.
bool IsEndScriptTag(const char* p, const char* end);
bool IsEndStyleTag(const char* p, const char* end);

// Whether text at p begins with word, compared without case and within the line.
bool StartsWithNoCase(const char* p, const char* end, const char* word);

// The rest of the line is one class-0 token and the state becomes the given one.
int ScanLineAsText(ScanContext* context, int state = kMarkupText);

// Ends the token at p (which is past its start) and returns its length.
int EndTokenAt(ScanContext* context, const char* p);

// Whether a server block's "%>" stands at p.
bool AtServerClose(const char* p, const char* end);
// The "%>" at p as its own token; the state becomes the one the block's code restores.
int CloseServerBlock(ScanContext* context, const char* p, int code);
// The "</" of the end tag at p as its own token; the end-tag state scans the name and ">".
int CloseElementBlock(ScanContext* context, const char* p);

}  // namespace page
