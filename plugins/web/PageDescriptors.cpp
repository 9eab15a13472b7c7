/*
 * Defines three tables of eight language descriptors for the HTML family of pages. Describe fills
 * in what they share, and the named constants differ only in their comment marks. Each table
 * copies those constants into its slots, and the three differ from one another only in slots 4 to
 * 6.
 */
#include "plugins/web/PageDescriptors.h"

namespace {

// The written \0 and the literal's own terminator leave two zero bytes, so a walk over
// zero-terminated patterns would end on an empty one.
constexpr char kHeadingPatterns[] = "<[hH]1>.*</[hH]1>\0";

// keyword: a second form of line comment, like "REM" or PHP's "#".
constexpr LanguageDescriptor Describe(const char* lineComment, const char* blockOpen, const char* blockClose,
                                      const char* keyword) {
    return {"HTML", 0, lineComment, blockOpen, blockClose, 1, nullptr, nullptr, kHeadingPatterns,
            "HTML", 0, keyword, nullptr, {0, 0, 0}};
}

constexpr LanguageDescriptor kMarkup = Describe(nullptr, "<!--", "-->", nullptr);
constexpr LanguageDescriptor kVBScript = Describe("'", nullptr, nullptr, "REM");
constexpr LanguageDescriptor kCFamily = Describe("//", "/*", "*/", nullptr);
constexpr LanguageDescriptor kPhp = Describe("//", "/*", "*/", "#");
constexpr LanguageDescriptor kPlsql = Describe("--", "/*", "*/", nullptr);
constexpr LanguageDescriptor kVisualBasic = Describe("'", nullptr, nullptr, "Rem");
constexpr LanguageDescriptor kRuby = Describe("#", nullptr, nullptr, nullptr);
constexpr LanguageDescriptor kCss = Describe(nullptr, "/*", "*/", nullptr);

}  // namespace

const LanguageDescriptor kHtmlDescriptors[8] = {kMarkup, kMarkup, kVBScript, kCFamily,
                                                kCFamily, kPhp, kPlsql, kCss};
const LanguageDescriptor kAspNetDescriptors[8] = {kMarkup, kMarkup, kVBScript, kCFamily,
                                                  kVisualBasic, kCFamily, kCFamily, kCss};
const LanguageDescriptor kERubyDescriptors[8] = {kMarkup, kMarkup, kVBScript, kCFamily,
                                                 kRuby, kMarkup, kMarkup, kCss};
