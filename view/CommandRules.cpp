// The command table and its enabling rules.
#include "view/CommandRules.h"

#include <algorithm>
#include <iterator>

#include "settings/OptionVariables.h"
#include "view/SearchToggles.h"

namespace {
// Answers what a command id stands for: its table row, whether the row's rule is enabled, the
// line-end mode or kanji code it selects, and its check mark. FindCommandRow turns an id into a
// row, and RuleEnables tests that row's rule against a context the caller has filled in. The rows
// must stay in ascending id order, because the lookup is a binary search.
const TxCommandRow kRows[] = {
#include "resources/generated/CommandRules.inc"
};

bool Editable(const TxCommandContext& c) { return !c.editProhibited; }
// The quiet stream-mode check: a zero-width rectangle counts as stream.
bool Stream(const TxCommandContext& c) { return Editable(c) && (c.streamMode || c.zeroWidthRectangle); }
}  // namespace

bool IsEditorCommandId(unsigned id) { return (id >= 35100 && id <= 35473) || (id >= 57632 && id <= 57644); }

const TxCommandRow* FindCommandRow(unsigned id) {
    const TxCommandRow* end = std::end(kRows);
    const TxCommandRow* row =
        std::lower_bound(std::begin(kRows), end, id, [](const TxCommandRow& r, unsigned v) { return r.id < v; });
    // The search stops at the first id not below the wanted one, so an id in a gap lands on a
    // later row or on the end, and both must be ruled out.
    return row != end && row->id == id ? row : nullptr;
}

bool RuleEnables(TxCommandRule rule, const TxCommandContext& c) {
    using R = TxCommandRule;
    // Each enumerator has a case and there is no default; the return after the switch covers only
    // values outside the enumeration.
    switch (rule) {
    case R::kA: case R::kCh: case R::kG: return true;
    case R::kT: case R::kTc: return !c.tracking;
    case R::kE: case R::kEc: case R::kEk: return Editable(c);
    case R::kS: return Stream(c);
    // Stricter than kS: a zero-width rectangle does not pass here.
    case R::kM: return Editable(c) && c.streamMode;
    case R::kH: return c.hasSelection;
    case R::kC: return !c.ignoreEmptyCopy || c.hasSelection;
    case R::kX: return Editable(c) && (c.hasSelection || c.cutLineWithoutSelection);
    case R::kP: return Editable(c) && c.clipboardHasText;
    case R::kL: return Editable(c) && c.streamMode && c.clipboardHasText;
    // kS2 and kS1 split the stream case: lines for one, a single file line for the other, so the
    // two are never enabled together.
    case R::kS2: return Stream(c) && !c.sameFileLine;
    case R::kS1: return Stream(c) && c.sameFileLine;
    case R::kSH: return Stream(c) && c.hasSelection;
    case R::kW: return Stream(c) && c.wraps;
    case R::kK: return Editable(c) && c.hasScanner;
    case R::kKs: return c.hasScanner;
    case R::kKl: return Editable(c) && c.hasLanguageProperty;
    case R::kHE: return Editable(c) && c.htmlFamily;
    case R::kHF: return c.htmlFamily;
    case R::kI: return c.hasIfdefPatterns;
    case R::kN: return Editable(c) && c.hasIndenter;
    case R::kF: return c.hasHighlight;
    case R::kU: return c.canUndo;
    case R::kR: return c.canRedo;
    case R::kZ: return !c.documentEmpty;
    case R::kQ: return c.hasFindString;
    case R::kV: return c.hasVariantFile;
    case R::kNone: case R::km1: case R::km2: case R::km3: case R::km4: return false;
    }
    return false;
}

int LineEndOfCommand(unsigned id) {
    switch (id) {
    case 35319: return 3;
    case 35320: return 2;
    case 35321: return 1;
    default: return -1;
    }
}

int KanjiCodeOfCommand(unsigned id) {
    switch (id) {
    // These codes cannot be had by subtraction: ids 35355 to 35359 run in step with 3 to 7, but 8,
    // 9 and 10 belong to scattered ids.
    case 35355: return 3;
    case 35356: return 4;
    case 35357: return 5;
    case 35358: return 6;
    case 35359: return 7;
    case 35396: return 8;
    case 35467: return 9;
    case 35473: return 10;
    default: return -1;
    }
}

TxToggleCheck CommandCheckMark(unsigned id, const TxCheckContext& context) {
    constexpr unsigned kFirstRuleType = 35101, kLastRuleType = 35103;
    if (id >= kFirstRuleType && id <= kLastRuleType) {
        // The offset from the first id is the type it selects: 35102 gives 1 and is checked while
        // lineDrawType is 1.
        return {true, static_cast<int>(id - kFirstRuleType) == context.lineDrawType, true};
    }
    if (id == 35108) return {true, g_optKeywordTips != 0, false};
    if (id == 35311) return {true, context.editProhibited, false};
    const int search = SearchToggleCheck(id);
    // A negative answer passes the id on to the display toggles.
    if (search >= 0) return {true, search != 0, false};
    return DisplayToggleCheck(static_cast<int>(id));
}
