// The batch file scanner: commands, labels, strings, separators, ECHO text and REM comments.
#pragma once

#include "plugins/common/PluginScanner.h"

extern const LanguageDescriptor kBatchDescriptor;

class TxBatchScanner : public PluginScanner {
public:
    TxBatchScanner();

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    const char* GetHelp(const char* word, int state) noexcept override;
    void ResetKeywords() noexcept override;

private:
    void LoadCommands();
    const char* ScanCommandToken(ScanContext* context, const char* p, int mode);
};
