// Commands that change no text: the base of document-setting changes, and the kanji-code change.
#pragma once

#include "document/commands/EditorCommand.h"

class TxEditorStaticCommand : public TxEditorCommand {
public:
    TxEditorStaticCommand() : TxEditorCommand(false) {}
    int GetSize() const override { return 32; }
};

class TxEditorEncodingCommand : public TxEditorStaticCommand {
public:
    explicit TxEditorEncodingCommand(int kanjiCode) : newKanjiCode(kanjiCode) {}

    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int GetSize() const override { return 40; }

private:
    int newKanjiCode;
    int oldKanjiCode = 0;
};
