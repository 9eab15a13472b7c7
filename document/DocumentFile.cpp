// The status line of loads and saves, and how their messages name a file.
#include "document/DocumentFile.h"

#include "base/PathUtil.h"
#include "settings/OptionVariables.h"

int g_nextSaveEncoding = 0;
int g_nextSaveLineEnd = 0;

namespace {

StatusPresenter g_statusPresenter = nullptr;

}  // namespace

StatusPresenter SetStatusPresenter(StatusPresenter presenter) {
    StatusPresenter previous = g_statusPresenter;
    g_statusPresenter = presenter;
    return previous;
}

void ShowStatusLine(const std::string& text) {
    if (g_statusPresenter) g_statusPresenter(text.c_str());
}

std::string FileDisplayName(const std::string& path) {
    return g_optFullPathTitle ? path : std::string(PathFileName(path.c_str()));
}
