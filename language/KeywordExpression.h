// Constant expressions of keyword-definition files: integers with unary + and -, * / %, + and -,
// and parentheses, evaluated in 64 bits with every value kept within 32 bits.
#pragma once

#include "language/KeywordReader.h"

#include <cstdint>
#include <functional>
#include <string>

class TxKwdExpression {
public:
    // The value of a name, false when it names no number.
    using Lookup = std::function<bool(const std::string& name, std::int64_t& value)>;
    // Receives each error message.
    using Report = std::function<void(const char* message)>;

    TxKwdExpression(TxKwdReader& reader, Lookup lookup, Report report);

    // Reads one expression and leaves the token after it unread. False after reporting an error
    // that leaves no value; a division by 0 is reported and takes the left value.
    bool Evaluate(int& value);

    static constexpr int kMaxNesting = 64;

private:
    bool Sum(std::int64_t& value, int depth);
    bool Product(std::int64_t& value, int depth);
    bool Unary(std::int64_t& value, int depth);
    bool Fail(const char* message);

    TxKwdReader& reader_;
    Lookup lookup_;
    Report report_;
    bool failed_ = false;
};
