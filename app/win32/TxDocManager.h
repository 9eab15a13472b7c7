// The program's document manager: the open and save dialogs with the languages' filters, the
// remembered filter and open code, and the kanji code and line end chosen for a save.
#pragma once

#include "framework/DocManager.h"

class TxDocManager : public CDocManager {
public:
    bool DoPromptFileName(std::string& fileName, UINT titleId, DWORD flags, bool open,
                          CDocTemplate* docTemplate) override;
};
