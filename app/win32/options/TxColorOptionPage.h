// The options sheet's colour page: the 74 colour items with their switches, bold bits and user
// names, the colour dialog, the built-in colours, and saving and loading colour files.
#pragma once

#include <functional>
#include <string>

#include "app/options/ColorFile.h"
#include "app/win32/options/TxColorListBox.h"
#include "app/win32/options/TxOptionPage.h"

class TxColorOptionPage : public TxOptionPage {
public:
    // Asks for the file to save to (open false) or load from; true with the path when one was
    // chosen. The default is the program's file dialog; tests answer it themselves.
    using FileChooser = std::function<bool(CWnd* page, bool open, std::string& path)>;
    static FileChooser chooseFile;
    // Told after OK changed the colours, so the views drop what they drew in the old ones.
    static std::function<void()> colorsApplied;

    explicit TxColorOptionPage(TxSettings* record);

    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void ChangeColor();
    void ResetToDefaults();
    void SaveColorFile();
    void LoadColorFile();

    ColorItems items;
    ColorUserNames userNames;
    TxColorListBox list;

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowChecks();
};

// The program's file dialog for colour files.
bool ChooseColorFileWithDialog(CWnd* page, bool open, std::string& path);
