// Binds the exports of a shared library into function-pointer members of a derived class.
#pragma once

#include "base/Module.h"

#include <string>

class TxDllBinder {
public:
    // Members the table fills take this generic type; callers cast to the export's own type.
    using Proc = void (*)();

    // One export: its decorated name and the member that receives its address.
    struct ProcRow {
        const char* name;
        Proc TxDllBinder::*member;
    };

    TxDllBinder() = default;
    TxDllBinder(const TxDllBinder&) = delete;
    TxDllBinder& operator=(const TxDllBinder&) = delete;
    // Frees a library that Bind loaded.
    virtual ~TxDllBinder();

    // Finds fileName in folder (".DLL" added when it has no extension), loads it and fills every
    // row of the table. True at once when the same file (letters in either case) is bound already.
    // A missing export frees the new library and leaves the binder unbound with every member null.
    bool Bind(const std::string& fileName, const std::string& folder);
    // Fills the rows from a module loaded by someone else; the binder never frees it.
    bool BindModule(os::ModuleHandle module);
    // Frees the library when Bind loaded it, and clears the module, the path and every member.
    bool Unbind();

    os::ModuleHandle Module() const { return module_; }
    // The full path Bind found; empty when unbound or bound by BindModule.
    const std::string& ModulePath() const { return path_; }

    // The address of any export of the bound module, or null.
    void* Symbol(const char* name) const;

    // A member as a pointer to one row of a derived class's table.
    template <class Derived>
    static constexpr Proc TxDllBinder::*Member(Proc Derived::*member) {
        return static_cast<Proc TxDllBinder::*>(member);
    }

protected:
    // The rows, ended by one whose name is null.
    virtual const ProcRow* GetProcTable() const = 0;

private:
    bool Resolve(os::ModuleHandle module);
    void Release();
    void ClearMembers();

    os::ModuleHandle module_ = nullptr;
    std::string path_;
};
