/*
 * Installs a recording presenter, then restores the saved one; all instances share one text list.
 */
#include "support/ShownMessages.h"

ShownMessages::ShownMessages() : saved_(SetMessagePresenter(Take)) { texts_.clear(); }

ShownMessages::~ShownMessages() { SetMessagePresenter(saved_); }

int ShownMessages::Take(const char* text, unsigned) {
    texts_.emplace_back(text ? text : "");
    return mb::kIdOk;
}
