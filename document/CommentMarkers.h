// The comment markers of the language at a place of the document, chosen for a comment request.
#pragma once

#include "document/TextPosition.h"

#include <string>

class TxEditorDoc;

enum class CommentRequest { LineOrKeyword = 0, Line = 1, Block = 2 };

struct TxCommentMarkers {
    bool block = false;
    std::string open;   // with the blank that follows it when spacing is on
    std::string close;  // block comments only, with the blank before it
};

// A marker that is a word, like "REM": text right after it would make it another word, so a
// blank always follows it.
bool IsWordMarker(const char* marker, int length);

extern const char kNoLineCommentMessage[];
extern const char kNoBlockCommentMessage[];

// False with *message set (status-line text) when the language has no markers for the request;
// also false, with no message, when the document has no scanner with a descriptor.
bool ChooseCommentMarkers(TxEditorDoc& doc, const TxFilePos& at, CommentRequest request, TxCommentMarkers* markers,
                          const char** message);
