// Tags of markup documents found with the token-range iterator: the tag around or next to a
// position, its name, and the partner an opening or closing tag pairs with.
#pragma once

#include "document/TokenRangeIterator.h"

#include <string>

class TxEditorDoc;

// Markup kinds: 0 not markup, 1 HTML, 2 XML, 3 XHTML.
constexpr int kHtmlKindNone = 0;
constexpr int kHtmlKindHtml = 1;
constexpr int kHtmlKindXml = 2;
constexpr int kHtmlKindXhtml = 3;

// The kind a scanner family name gives ("HTML", "XML", "XHTML", case-insensitive).
int HtmlKindOfFamily(const char* familyName);

// 1 opening tag, 2 closing tag, 0 not a tag; name gets the element name. XML names take the
// Japanese name characters too.
int GetTagName(TxEditorDoc* doc, const TxTextRange& tag, int kind, std::string* name);
// Case-insensitive for HTML only.
bool CompareTagNames(const std::string& a, const std::string& b, int kind);

bool FindEnclosingTag(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* tag);
// 0 none, 3 found (no name asked), 1 or 2 an opening or closing tag of that name.
int FindNextTag(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* tag, const std::string* name, int kind);
int FindPreviousTag(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* tag, const std::string* name, int kind);
// 1 partner after the tag, -1 before it, 0 none.
int FindMatchingTag(TxEditorDoc* doc, const TxTextRange& tag, TxTextRange* partner, int kind);
// The tag around the position and its partner (side as FindMatchingTag gives it): 0 the position
// is in no tag, 1 a tag without partner, 2 tag and partner.
int FindEnclosingTagAndPartner(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* tag, TxTextRange* partner,
                               int kind, int* side);
// The tag at the position and its partner (side as FindMatchingTag gives it); between tags, the
// opening and closing tags of the innermost element around it. 0 none, 1 a tag without partner,
// 2 tag and partner.
int FindTagAndPartner(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* tag, TxTextRange* partner, int kind,
                      int* side);

// The text from the end of the tag before the position (or the text start) to the start of the
// tag after it (or the text end); false when the position is inside a tag.
bool FindTextBetweenTags(TxEditorDoc* doc, const TxFilePos& pos, TxTextRange* range);
