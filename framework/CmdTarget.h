// Objects that take commands: the command tables of a class and the call that offers them a command.
#pragma once

#include <windows.h>

#include <cstddef>

class CCmdUI;

// What a command target is asked.
enum class CmdCall {
    Run,         // run the command
    Update,      // set the enabled, checked and text state of ui
    HasHandler,  // is there a handler for the command (nothing runs)
};

// One row of a class's command table: a command or update handler for one id or a range.
template <class T>
struct CommandEntry {
    UINT first;
    UINT last;
    void (T::*onCommand)();
    void (T::*onCommandRange)(UINT id);
    void (T::*onUpdate)(CCmdUI* ui);

    static constexpr CommandEntry Command(UINT id, void (T::*handler)()) {
        return {id, id, handler, nullptr, nullptr};
    }
    static constexpr CommandEntry CommandRange(UINT first, UINT last, void (T::*handler)(UINT)) {
        return {first, last, nullptr, handler, nullptr};
    }
    static constexpr CommandEntry UpdateUI(UINT id, void (T::*handler)(CCmdUI*)) {
        return {id, id, nullptr, nullptr, handler};
    }
    static constexpr CommandEntry UpdateUIRange(UINT first, UINT last, void (T::*handler)(CCmdUI*)) {
        return {first, last, nullptr, nullptr, handler};
    }
};

// Offers a call to the rows of one table in order; true when a row took it.
template <class T, std::size_t N>
bool DispatchCommand(T& target, const CommandEntry<T> (&table)[N], UINT id, CmdCall call, CCmdUI* ui) {
    for (const CommandEntry<T>& entry : table) {
        if (id < entry.first || id > entry.last) continue;
        bool runs = entry.onCommand || entry.onCommandRange;
        switch (call) {
        case CmdCall::Run:
            if (entry.onCommand) {
                (target.*entry.onCommand)();
                return true;
            }
            if (entry.onCommandRange) {
                (target.*entry.onCommandRange)(id);
                return true;
            }
            break;
        case CmdCall::Update:
            if (entry.onUpdate) {
                (target.*entry.onUpdate)(ui);
                return true;
            }
            break;
        case CmdCall::HasHandler:
            if (runs) return true;
            break;
        }
    }
    return false;
}

// The base of every object that takes commands: windows, documents, templates and the application.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Routes a call: this object's handlers, then whoever stands behind it (a view passes on to
    // its document, a frame asks its active view first and the application last).
    virtual bool OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) { return HandleCommand(id, call, ui); }

protected:
    // This object's own handlers: a class with a command table dispatches it here and then
    // calls its base class's HandleCommand.
    virtual bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) { return false; }
};
