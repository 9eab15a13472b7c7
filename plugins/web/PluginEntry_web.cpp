// Entry points of lx_web: the web page and .NET languages.
#include "plugins/common/PluginEntry.h"
#include "plugins/common/PluginFactory.h"

#include "plugins/web/AspNetScanner.h"
#include "plugins/web/CSharpScanner.h"
#include "plugins/web/CppNetScanner.h"
#include "plugins/web/CssScanner.h"
#include "plugins/web/ERubyScanner.h"
#include "plugins/web/HtmlScanner.h"
#include "plugins/web/JavaScriptScanner.h"
#include "plugins/web/VBScriptScanner.h"
#include "plugins/web/VbNetScanner.h"

#include <cstring>

namespace lx_web {

namespace {

// The row of null pointers ends the table, and the search in CreateTextScanner depends on it.
// Several rows share an extension, such as "asp", so only the id tells them apart. The row order
// must match kFactories.
const LanguageRecord kLanguages[] = {
    {"HTML40", "WWW HTML4.0 (W3C)", "html htm shtml", 8},
    {"ASP(VBS)", "WWW Active Server Pages (VBScript)", "asp", 8},
    {"ASP(JS)", "WWW Active Server Pages (JavaScript)", "asp", 8},
    {"ASP(PHP)", "WWW Active Server Pages (PHP)", "asp", 8},
    {"JSP", "WWW JavaServer Pages", "jsp", 8},
    {"PHP", "WWW PHP", "php php3 php4 phtml phps", 8},
    {"PSP", "WWW PL/SQL Server Pages", "psp", 8},
    {"JavaScript", "WWW JavaScript", "js", 4},
    {"VBScript", "WWW VBScript", "vbs", 4},
    {"CSS", "WWW Cascade Style Sheet", "css", 8},
    {"ASP.NET(VB)", "WWW ASP.NET(VB)", "aspx", 8},
    {"ASP.NET(CS)", "WWW ASP.NET(C#)", "aspx", 8},
    {"ASP.NET(C++)", "WWW ASP.NET(C++)", "aspx", 8},
    {"VB.NET", "WWW VB.NET", "vb", 4},
    {"C#.NET", "WWW C#.NET", "cs", 4},
    {"C++.NET", "WWW C++.NET", "cpp", 4},
    {"eRuby", "WWW eRuby", "rhtml erb", 4},
    {nullptr, nullptr, nullptr, 0},
};

using Factory = TextScanner* (*)() noexcept;

// Turns the constructor arguments into a function without parameters, as Factory requires. A
// server base is the first state of a range of 128: 640 is 5 x 128, the PHP range. The PHP page
// passes 0 and is told apart by phpMode.
template <int serverBase, bool phpMode>
TextScanner* NewPage() noexcept {
    return plugin_frame::NewScanner<TxHtmlScanner>(serverBase, phpMode);
}

// The same for ASP.NET pages, where 512, 640 and 768 select ranges 4, 5 and 6: Visual Basic, C#
// and C++.
template <int serverBase>
TextScanner* NewAspNetPage() noexcept {
    return plugin_frame::NewScanner<TxAspNetScanner>(serverBase);
}

// The scanner of each id, in table order; an id whose scanner is not built yet answers null.
const Factory kFactories[] = {
    NewPage<0, false>,
    NewPage<256, false>,
    NewPage<384, false>,
    NewPage<640, false>,
    NewPage<512, false>,
    NewPage<0, true>,
    NewPage<768, false>,
    plugin_frame::NewScanner<TxJavaScriptScanner>,
    plugin_frame::NewScanner<TxVBScriptScanner>,
    plugin_frame::NewScanner<TxCssScanner>,
    NewAspNetPage<512>,
    NewAspNetPage<640>,
    NewAspNetPage<768>,
    plugin_frame::NewScanner<TxVbNetScanner>,
    plugin_frame::NewScanner<TxCSharpScanner>,
    plugin_frame::NewScanner<TxCppNetScanner>,
    plugin_frame::NewScanner<TxERubyScanner>,
};

// One is subtracted for the closing null row. This checks only the number of entries; two swapped
// factories would still compile and give an id the wrong scanner.
static_assert(sizeof kFactories / sizeof kFactories[0] == sizeof kLanguages / sizeof kLanguages[0] - 1,
              "one factory per language");

}  // namespace

// The id must match a row exactly, including case. A blank id, an unknown id and a row with an
// empty factory all answer null, so callers must test the result.
TextScanner* CreateTextScanner(const char* languageId) noexcept {
    if (plugin_frame::IsBlankId(languageId)) return nullptr;
    for (std::size_t i = 0; kLanguages[i].id; ++i)
        if (std::strcmp(languageId, kLanguages[i].id) == 0) return kFactories[i] ? kFactories[i]() : nullptr;
    return nullptr;
}

const LanguageRecord* GetLangTable() noexcept { return kLanguages; }

const char* GetTagPattern() noexcept { return nullptr; }

}  // namespace lx_web
