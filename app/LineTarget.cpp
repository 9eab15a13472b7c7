// Go-to-line targets.
#include "app/LineTarget.h"

#include "app/CommandLine.h"

#include <climits>

TxLineTarget ReadLineTarget(std::int64_t line, std::int64_t column) {
    TxLineTarget target;
    // Limited before the cast: 4294967297 gives INT_MAX, where a bare cast would typically leave
    // 1.
    target.line = line < 0 ? 0 : line > INT_MAX ? INT_MAX : static_cast<int>(line);
    if (column > 1) target.column = column > kMaxStartColumn ? kMaxStartColumn : static_cast<int>(column);
    return target;
}
