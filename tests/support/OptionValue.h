// An option variable set for a scope and put back as it was when the scope ends.
#pragma once

class OptionValue {
public:
    OptionValue(int& option, int value) : option_(option), saved_(option) { option = value; }
    ~OptionValue() { option_ = saved_; }
    OptionValue(const OptionValue&) = delete;
    OptionValue& operator=(const OptionValue&) = delete;

private:
    int& option_;
    int saved_;
};
