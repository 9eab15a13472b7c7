// The recursive evaluator of keyword-file constant expressions, nesting capped.
#include "language/KeywordExpression.h"

#include <utility>

namespace {

// Evaluates by recursive descent over a reader's tokens: Evaluate starts Sum, which joins Products
// by + and -, and Product joins Unary values by *, / and %. The binary loops read one token past
// their operand to look for an operator and put it back when it is none, so the caller finds it
// next. A false return unwinds the whole recursion, and failed_ limits it to one ending message.
constexpr std::int64_t kSmallest = -2147483647LL - 1;
constexpr std::int64_t kLargest = 2147483647LL;

bool InRange(std::int64_t value) { return value >= kSmallest && value <= kLargest; }

const char kMalformed[] = "式に誤りがあります";

}  // namespace

TxKwdExpression::TxKwdExpression(TxKwdReader& reader, Lookup lookup, Report report)
    : reader_(reader), lookup_(std::move(lookup)), report_(std::move(report)) {}

bool TxKwdExpression::Fail(const char* message) {
    // One message per expression: the first error ends it.
    if (!failed_ && report_) report_(message);
    failed_ = true;
    return false;
}

// The caller's value is written only on success, so a default set beforehand survives a failed
// expression.
bool TxKwdExpression::Evaluate(int& value) {
    failed_ = false;
    std::int64_t result = 0;
    if (!Sum(result, 0)) return false;
    value = static_cast<int>(result);
    return true;
}

bool TxKwdExpression::Sum(std::int64_t& value, int depth) {
    if (!Product(value, depth)) return false;
    while (true) {
        KwdToken token = reader_.Next(true);
        if (!token.IsChar('+') && !token.IsChar('-')) {
            reader_.Unread(std::move(token));
            return true;
        }
        std::int64_t right = 0;
        if (!Product(right, depth)) return false;
        value = token.IsChar('+') ? value + right : value - right;
        if (!InRange(value)) return Fail(kMalformed);
    }
}

bool TxKwdExpression::Product(std::int64_t& value, int depth) {
    if (!Unary(value, depth)) return false;
    while (true) {
        KwdToken token = reader_.Next(true);
        if (!token.IsChar('*') && !token.IsChar('/') && !token.IsChar('%')) {
            reader_.Unread(std::move(token));
            return true;
        }
        std::int64_t right = 0;
        if (!Unary(right, depth)) return false;
        if (token.IsChar('*')) {
            value *= right;
        } else if (right == 0) {
            // Reported, and the left value stands.
            if (report_) report_("0による除算");
        } else {
            // Division truncates toward zero: -7 / 2 gives -3 and -7 % 2 gives -1. In 64 bits
            // -2147483648 / -1 is a plain 2147483648, which the range check below then refuses.
            value = token.IsChar('/') ? value / right : value % right;
        }
        if (!InRange(value)) return Fail(kMalformed);
    }
}

bool TxKwdExpression::Unary(std::int64_t& value, int depth) {
    // Only signs and parentheses raise the depth, so 1+1+1 stays at 0 however long it grows. A
    // number inside 63 parentheses is read at depth 63; a 64th pair fails.
    if (depth >= kMaxNesting) return Fail(kMalformed);
    KwdToken token = reader_.Next(true);
    switch (token.kind) {
    case KwdTokenKind::Number:
        value = token.value;
        return true;
    case KwdTokenKind::Identifier:
        if (lookup_ && lookup_(token.text, value)) return true;
        // The name goes back unread, so the caller's recovery starts at the token that stopped the
        // expression.
        reader_.Unread(std::move(token));
        return Fail(kMalformed);
    case KwdTokenKind::Error:
        return Fail(token.text.c_str());
    case KwdTokenKind::Char:
        if (token.IsChar('+') || token.IsChar('-')) {
            if (!Unary(value, depth + 1)) return false;
            if (token.IsChar('-')) value = -value;
            return InRange(value) || Fail(kMalformed);
        }
        if (token.IsChar('(')) {
            if (!Sum(value, depth + 1)) return false;
            KwdToken close = reader_.Next(true);
            if (close.IsChar(')')) return true;
            reader_.Unread(std::move(close));
            return Fail("カッコが一致していません");
        }
        break;
    default:
        break;
    }
    reader_.Unread(std::move(token));
    return Fail(kMalformed);
}
