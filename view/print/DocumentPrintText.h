// The lines of an editor document as a print job reads them.
#pragma once

#include "view/print/PrintTextSource.h"

class TxEditorDoc;

class DocumentPrintText : public PrintTextSource {
public:
    explicit DocumentPrintText(TxEditorDoc& doc) : doc_(doc) {}

    int LineCount() const override;
    void Line(int index, const char** text, int* length) const override;
    int Bookmark(int index) const override;
    std::uint32_t BookmarkColor(int kind) const override;
    int TabWidth() const override;

private:
    TxEditorDoc& doc_;
};
