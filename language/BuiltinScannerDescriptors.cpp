// The static descriptions of the program's built-in languages.
#include "language/BuiltinScannerDescriptors.h"

namespace {

// Numbered or bulleted heading lines; a list of one pattern, ended by an empty entry.
const char kHeadingPatterns[] =
    "^\\s*[A-ZＡ-Ｚａ-ｚ][.)．）]"
    "|^\\s*[0-9IVX０-９Ⅰ-Ⅹ][0-9IVX.０-９．Ⅰ-Ⅹ]*[.)．）]"
    "|^\\s*[・○●◎◇◆□■△▲▽▼※☆★①-⑳Ⅰ-Ⅹ]"
    "|^\\s*[(（＜≪【〔［]\\s*[第§]?\\s*[0-9.０-９〇一二三四五六七八九十．Ⅰ-Ⅹ]+\\s*[部章節項条話]?\\s*[)）＞≫】〕］]"
    "|^\\s*[(（＜≪【〔［]?\\s*[第§]\\s*[0-9.０-９〇一二三四五六七八九十．Ⅰ-Ⅹ]+\\s*[部章節項条話]?\\s*[)）＞≫】〕］]?"
    "\0";

const char kIncludePattern[] = "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]";

// If, elif, else and endif lines, ended by an empty entry.
const char kIfdefPatterns[] =
    "^[ \t]*#[ \t]*if\0"
    "^[ \t]*#[ \t]*elif\0"
    "^[ \t]*#[ \t]*else\0"
    "^[ \t]*#[ \t]*endif\0";

LanguageDescriptor CFamily(const char* name) {
    LanguageDescriptor d{};
    d.familyName = name;
    d.lineComment = "//";
    d.blockCommentOpen = "/*";
    d.blockCommentClose = "*/";
    d.includePattern = kIncludePattern;
    d.ifdefPattern = kIfdefPatterns;
    d.languageName = name;
    return d;
}

LanguageDescriptor TextFamily(const char* name) {
    LanguageDescriptor d{};
    d.familyName = "TEXT";
    d.headingPattern = kHeadingPatterns;
    d.languageName = name;
    return d;
}

}  // namespace

const LanguageDescriptor kTextDescriptor = TextFamily("TEXT");
const LanguageDescriptor kCDescriptor = CFamily("C");
const LanguageDescriptor kCppDescriptor = CFamily("C++");
const LanguageDescriptor kMailDescriptor = TextFamily("MAIL");
