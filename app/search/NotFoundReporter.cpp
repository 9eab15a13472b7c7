// The find dialog's not-found reports.
#include "app/search/NotFoundReporter.h"

#include "app/search/SearchDialogReport.h"

// Starts from a beep and upgrades it when a message is due. A message box also records its text,
// so a status-line report of that same text afterwards only beeps.
NotFoundReporter::Report NotFoundReporter::NotFound(const std::string& findText, bool regex, bool messageBox,
                                                    bool incremental) {
    Report report{Action::kBeep, std::string(), incremental, lastFound_};
    if (messageBox || findText != lastReported_) {
        lastReported_ = findText;
        report.action = messageBox ? Action::kMessageBox : Action::kStatusError;
        report.message = NotFoundText(regex, findText);
    }
    return report;
}
