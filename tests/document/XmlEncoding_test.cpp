// The XML declaration as a kanji-code hint: the sniff itself over a table of first lines, and a
// plain-ASCII file whose declared code becomes the document's save code.
#include "document/XmlEncoding.h"

#include "settings/OptionVariables.h"
#include "document/EditorDoc.h"
#include "DocFileTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SniffCase {
    const char* line;
    int code;
};

const SniffCase kSniffCases[] = {
    {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", kKanjiCodeSjis},
    {"<?xml version=\"1.0\" encoding=\"euc-jp\"?>", kKanjiCodeEuc},
    {"<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>", kKanjiCodeJis},
    {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", kKanjiCodeUtf8N},
    {"<?xml version=\"1.0\"?>", kKanjiCodeUtf8N},
    {"<?XML version=\"1.0\"?>", kKanjiCodeUtf8N},
    {"  <?xml version='1.0' encoding='Shift_JIS' ?>  ", kKanjiCodeSjis},
    {"<?xml version=\"1.0\" encoding = 'EUC-JP'?>", kKanjiCodeEuc},
    {"<?xml version=\"1.0\"\tencoding=\"UTF-8\"?>", kKanjiCodeUtf8N},
    // Names this editor does not map keep the detected code.
    {"<?xml version=\"1.0\" encoding=\"Windows-31J\"?>", kKanjiCodeAuto},
    {"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", kKanjiCodeAuto},
    {"<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>", kKanjiCodeAuto},
    {"<?xml version=\"1.0\" encoding=\"Shift_JIS'?>", kKanjiCodeAuto},
    {"<?xml version=\"1.0\" encoding=Shift_JIS?>", kKanjiCodeAuto},
    {"<?xml version=\"1.0\" encoding=\"Shift_JIS", kKanjiCodeAuto},
    {"<?xml version=\"1.0\" encoding=", kKanjiCodeAuto},
    // A word that only ends in "encoding" is no encoding attribute.
    {"<?xml version=\"1.0\" xencoding=\"EUC-JP\"?>", kKanjiCodeUtf8N},
    {"<?xmlversion=\"1.0\"?>", kKanjiCodeAuto},
    {"<html>", kKanjiCodeAuto},
    {"<?xml", kKanjiCodeAuto},
    {"", kKanjiCodeAuto},
};

TEST(XmlEncodingSniff, FirstLines) {
    for (const SniffCase& c : kSniffCases) {
        EXPECT_EQ(DetectXmlEncodingOfLine(c.line, std::string(c.line).size()), c.code) << c.line;
    }
}

TEST(XmlEncodingSniff, ReadsOnlyTheGivenBytes) {
    const std::string line = "<?xml version='1.0' encoding='EUC-JP'?>";
    // Cut inside the name: the closing quote lies outside what was given.
    EXPECT_EQ(DetectXmlEncodingOfLine(line.data(), line.size() - 5), kKanjiCodeAuto);
}

class XmlDeclarationHint : public docfile_test::FileFixture {};

TEST_F(XmlDeclarationHint, PlainAsciiFileTakesTheDeclaredCode) {
    const int saved = g_optXmlDeclHint;
    struct Case {
        const char* text;
        int hint;
        int expected;
    };
    TxEditorDoc probe;
    const std::string plain = InFolder("plain.xml");
    ASSERT_TRUE(Write(plain, "<a/>\n"));
    ASSERT_TRUE(probe.OnOpenDocument(plain));
    const int detected = probe.GetKanjiCode();
    const Case cases[] = {
        {"<?xml version='1.0' encoding='Shift_JIS'?>\n<a/>\n", 1, kKanjiCodeSjis},
        {"<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<a/>\n", 1, kKanjiCodeEuc},
        {"<?xml version=\"1.0\"?>\n<a/>\n", 1, kKanjiCodeUtf8N},
        {"<?xml version=\"1.0\" encoding=\"Windows-31J\"?>\n<a/>\n", 1, detected},
        {"<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<a/>\n", 0, detected},
    };
    for (const Case& c : cases) {
        g_optXmlDeclHint = c.hint;
        const std::string path = InFolder("page.xml");
        ASSERT_TRUE(Write(path, c.text));
        TxEditorDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(doc.GetKanjiCode(), c.expected) << c.text << " hint " << c.hint;
    }
    g_optXmlDeclHint = saved;
}

TEST_F(XmlDeclarationHint, FileWithShiftJisBytesKeepsItsDetectedCode) {
    const std::string path = InFolder("sjis.xml");
    // "漢字" in EUC-JP under a declaration that names UTF-8: the bytes decide.
    ASSERT_TRUE(Write(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\xB4\xC1\xBB\xFA</a>\n"));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetKanjiCode(), kKanjiCodeEuc);
}

}  // namespace
