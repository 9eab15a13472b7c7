// The document's properties page: path, date and size shown; edit prohibition, indent and the
// document's own tab width and language chosen.
#pragma once

#include <string>

#include "app/win32/TxPropertyPage.h"

class CVelinPadDoc;
class TxLangProperty;

class TxEditorPropertyPage : public TxPropertyPage {
public:
    explicit TxEditorPropertyPage(CVelinPadDoc& document);

    std::string fileName;
    std::string date;
    unsigned long size = 0;
    int editProhibited = 0;
    int modified = 0;
    int indent = 0;
    int tabBox = 0;
    int tabWidth = 0;
    int languageBox = 0;
    std::string language;  // empty once the language box is off

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    bool OnKillActive() override;

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    void OnTabBox();
    void OnLanguageBox();
    void EnableControls();
    void SelectLanguage(const TxLangProperty* property);
    const TxLangProperty* SelectedLanguage() const;

    CVelinPadDoc& document_;
    TxLangProperty* defaultLanguage_ = nullptr;
    int defaultTab_ = 0;
};
