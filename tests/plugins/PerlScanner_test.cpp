// The Perl scanner over short programs: each case's lines are scanned in order from its start
// state and compared in their styled form with the state after the last line; then the keyword
// table, help, here-document numbering past the last free number and the delimiter limit.
#include "tests/support/ScannerHarness.h"

#include "plugins/perl5/PerlKeywords.h"
#include "plugins/perl5/PerlScanner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using namespace scan_test;

struct PerlCase {
    const char* name;
    int startState;
    std::vector<std::string> lines;
    // A number in braces gives the class of the text after it, and {0} returns to plain text. A
    // line that starts plain has no marker, and the class is not closed at the line end. Braces of
    // the Perl source stand as they are, so "$h{q}" becomes "{7}$h{0}{{7}q{0}}".
    std::string styled;  // the lines' styled forms, each ended by a line break
    int endState;
};

void PrintTo(const PerlCase& c, std::ostream* out) { *out << c.name; }

// A scanner remembers the here-document terminators it has met and the keywords added to it, so
// each test takes a new one and cannot be swayed by the order of the tests.
ScannerPtr NewPerlScanner() { return CreateScanner({"lx_perl5", "Perl5"}); }

class PerlScanTest : public ::testing::TestWithParam<PerlCase> {};

TEST_P(PerlScanTest, Styles) {
    const PerlCase& c = GetParam();
    ScannerPtr scanner = NewPerlScanner();
    ASSERT_TRUE(scanner);
    ScanWalk walk;
    // Only the first line starts from this state; ScanLines hands each line's end state to the
    // next. A case can thus begin inside a construct that none of its lines opens.
    walk.state = c.startState;
    std::vector<LineScan> scans = ScanLines(*scanner, c.lines, walk);
    std::string styled;
    for (std::size_t i = 0; i < scans.size(); ++i) {
        // Faults stop the test before the line is rendered, so a broken token list is reported as
        // such and not as a puzzling difference in the styled text.
        ASSERT_TRUE(scans[i].faults.empty()) << "line " << i << ": " << scans[i].faults.front();
        styled += RenderStyled(c.lines[i], scans[i]) + "\n";
    }
    EXPECT_EQ(styled, c.styled);
    // The last element is read without a check, so a case needs at least one line.
    EXPECT_EQ(scans.back().endState, c.endState);
}

// Quote states carry the nesting depth. From 216, one open parenthesis, "a (b" opens a second and
// ends in 217, while "a (b) c)" goes up to 217, back to 216 and then closes to 1. Several cases
// pin a near miss beside the real end: " EOT" with a blank, "=cutter" and " ." do not end their
// blocks, while "EOT", "=cut" and "." do. In double_byte_text_in_string the backslash escapes the
// last quote, so the string stays open and the end state is 5.
const PerlCase kPerlCases[] = {
    {"division_after_variable", 1, {"$x = $a / $b / 2;"}, "{7}$x{0} = {7}$a{0} / {7}$b{0} / {6}2{0};\n", 1},
    {"pattern_after_if_paren", 1, {"if ( /ab+c/i ) {"}, "{8}if{0} ( {26}/ab+c/i{0} ) {\n", 1},
    {"division_after_paren", 1, {"($a) / 2 / 3"}, "({7}$a{0}) / {6}2{0} / {6}3\n", 1},
    {"here_document", 1, {"print <<EOT;", "body $x", " EOT", "EOT", "1;"},
     "{24}print{0} {2}<<EOT{0};\n{2}body $x\n{2} EOT\n{2}EOT\n{6}1{0};\n", 1},
    {"quoted_here_document", 1, {"print << \"END\";", "text", "END"}, "{24}print{0} {2}<< \"END\"{0};\n{2}text\n{2}END\n", 1},
    {"shift_after_number_is_operator", 1, {"$x = 1 << 2;"}, "{7}$x{0} = {6}1{0} << {6}2{0};\n", 1},
    {"nested_brace_quote", 1, {"q{a{b}c};"}, "{2}q{a{b}c}{0};\n", 1},
    {"paren_quote_left_open", 1, {"q(", "a (b) c) + 1"}, "{2}q(\n{2}a (b) c){0} + {6}1\n", 1},
    {"paren_quote_state", 1, {"$s = q("}, "{7}$s{0} = {2}q(\n", 216},
    {"qr_brace_state", 1, {"qr{a"}, "{26}qr{a\n", 346},
    {"qw_slash_over_lines", 1, {"qw/a", "b/;"}, "{2}qw/a\n{2}b/{0};\n", 1},
    {"pod_block", 1, {"=head1 NAME", "text", "=cutter", "=cut", "code;"},
     "{1}=head1 NAME\n{1}text\n{1}=cutter\n{1}=cut\n{7}code{0};\n", 1},
    {"equals_not_first_is_not_pod", 1, {" =head1"}, " ={7}head1\n", 1},
    {"substitution_braces", 1, {"s{a}{b}g;"}, "{26}s{a}{b}g{0};\n", 1},
    {"substitution_blank_between_parts", 1, {"s{a} {b}g;"}, "{26}s{a}{0} {{7}b{0}}{7}g{0};\n", 1},
    {"substitution_slashes", 1, {"$x =~ s/a\\/b/c/e;"}, "{7}$x{0} =~ {26}s/a\\/b/c/e{0};\n", 1},
    {"transliteration", 1, {"tr/a-z/A-Z/;"}, "{26}tr/a-z/A-Z/{0};\n", 1},
    {"bare_word_before_arrow", 1, {"(key => 1, if => 2)"}, "({2}key{0} => {6}1{0}, {2}if{0} => {6}2{0})\n", 1},
    {"file_test", 1, {"-e $file and -ex"}, "{24}-e{0} {7}$file{0} {8}and{0} -{7}ex\n", 1},
    {"end_marker", 1, {"__END__", "print 1;"}, "{8}__END__\n{1}print 1;\n", 3},
    {"prototype", 1, {"sub max($$) {"}, "{8}sub{0} {7}max{0}($$) {\n", 1},
    {"special_variables", 1, {"$_ @ARGV $0 $^W $$"}, "{25}$_{0} {25}@ARGV{0} {25}$0{0} {25}$^W{0} {25}$$\n", 1},
    {"single_quoted_is_character_class", 1, {"'a\\'b' \"c\\\"d\""}, "{3}'a\\'b'{0} {2}\"c\\\"d\"\n", 1},
    {"double_quoted_open", 1, {"\"abc", "def\" . 1"}, "{2}\"abc\n{2}def\"{0} . {6}1\n", 1},
    {"single_quoted_open", 1, {"'a\\", "b'"}, "{3}'a\\\n{2}b'\n", 1},
    {"comment", 1, {"$x; # note"}, "{7}$x{0}; {1}# note\n", 1},
    {"numbers", 1, {"0x1F 1_000 3.14e-2 .5 1..2"}, "{6}0x1F{0} {6}1_000{0} {6}3.14e-2{0} {6}.5{0} {6}1{0}..{6}2\n", 1},
    {"format_body", 1, {"format STDOUT =", "@<<< @>>>", "$a, $b", ".", "1;"},
     "{24}format{0} {25}STDOUT{0} =\n{2}@<<< @>>>\n{2}$a, $b\n{2}.\n{6}1{0};\n", 1},
    {"package_separator_apostrophe", 1, {"$a'b print'x'"}, "{7}$a'b{0} {24}print{3}'x'\n", 1},
    {"double_byte_text_in_string", 1, {"print \"表示\\\";"}, "{24}print{0} {2}\"表示\\\";\n", 5},
    {"x_operator_and_x_assign", 1, {"$s x 3; $s x= 2"}, "{7}$s{0} {8}x{0} {6}3{0}; {7}$s{0} x= {6}2\n", 1},
    {"sub_name_is_not_looked_up", 1, {"sub print {"}, "{8}sub{0} {7}print{0} {\n", 1},
    {"ctrl_z_ends_script", 1, {"\x1A", "code"}, "{1}\x1A\n{1}code\n", 3},
    {"question_pattern_unclosed_is_operator", 1, {"?abc"}, "?{7}abc\n", 1},
    {"quote_word_as_hash_key", 1, {"$h{q} = $o{s} + $p{qw};"},
     "{7}$h{0}{{7}q{0}} = {7}$o{0}{{7}s{0}} + {7}$p{0}{{7}qw{0}};\n", 1},
    {"defined_or_after_operand", 1, {"f($x // 2);"}, "{7}f{0}({7}$x{0} // {6}2{0});\n", 1},
    {"empty_pattern_where_an_operand_is_due", 1, {"split //, $s;"}, "{24}split{0} {26}//{0}, {7}$s{0};\n", 1},
    // Lines that begin inside a construct left open by an earlier line.
    {"double_quoted_from_state_5", 5, {"def\" . 1"}, "{2}def\"{0} . {6}1\n", 1},
    {"paren_body_from_state_216", 216, {"a (b) c) + 1"}, "{2}a (b) c){0} + {6}1\n", 1},
    {"paren_body_from_depth_2", 217, {"a) b) 1"}, "{2}a) b){0} {6}1\n", 1},
    {"paren_body_stays_open", 216, {"a (b"}, "{2}a (b\n", 217},
    {"qr_body_from_state_346", 346, {"b} 1"}, "{26}b}{0} {6}1\n", 1},
    {"pod_from_state_8_ends_at_cut", 8, {"text", "=cut"}, "{1}text\n{1}=cut\n", 1},
    {"pod_from_state_8_cutter_goes_on", 8, {"=cutter x"}, "{1}=cutter x\n", 8},
    {"data_state_is_comment", 3, {"print 1;"}, "{1}print 1;\n", 3},
    {"format_from_state_7_ends_at_lone_dot", 7, {" .", "."}, " {2}.\n{2}.\n", 1},
    {"here_document_state_without_terminator", 16, {"EOT", "x"}, "{2}EOT\n{2}x\n", 16},
    {"unknown_state_reads_code", 600, {"$x"}, "{7}$x\n", 1},
    {"empty_here_document_terminator", 1, {"print <<;", "text", "", "2"}, "{24}print{0} {2}<<{0};\n{2}text\n\n{6}2\n", 1},
};

// The bare case name is the test's suffix, so names keep to letters, digits and underscores and no
// two may be equal.
INSTANTIATE_TEST_SUITE_P(Cases, PerlScanTest, ::testing::ValuesIn(kPerlCases),
                         [](const ::testing::TestParamInfo<PerlCase>& info) { return info.param.name; });

TEST(PerlScanner, FlagsDescriptorsAndKeywordTable) {
    ScannerPtr scanner = NewPerlScanner();
    ASSERT_TRUE(scanner);
    EXPECT_EQ(scanner->caseSensitive, 1);
    EXPECT_EQ(scanner->lineIndependent, 0);
    EXPECT_EQ(scanner->blockNavigation, 1);
    for (int index = 0; index <= kPerlLastState >> kSubLanguageShift; ++index) {
        EXPECT_STREQ(scanner->descriptor[index].familyName, "Perl");
        EXPECT_STREQ(scanner->descriptor[index].languageName, "Perl5");
        EXPECT_STREQ(scanner->descriptor[index].lineComment, "#");
        EXPECT_EQ(scanner->descriptor[index].caseFlag, 1);
    }
    // Adding or removing a keyword means changing this number too.
    EXPECT_EQ(kPerlKeywordCount, 382u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < kPerlKeywordCount; ++i) names.insert(kPerlKeywords[i].name);
    // A set drops repeats, so a name entered twice in the table makes the sizes differ.
    EXPECT_EQ(names.size(), kPerlKeywordCount);
    // The leading "$" counts towards the length, as variables are stored in the table with their
    // sigil.
    EXPECT_EQ(scanner->longestKeyword, static_cast<int>(std::strlen("$FORMAT_LINE_BREAK_CHARACTERS")));
}

TEST(PerlScanner, HelpAndWordCharacters) {
    ScannerPtr scanner = NewPerlScanner();
    EXPECT_STREQ(scanner->GetHelp("BEGIN", 1), "初期化のために最初に実行されるブロック");
    EXPECT_STREQ(scanner->GetHelp("m", 1), "文字列マッチをテストする");
    EXPECT_STREQ(scanner->GetHelp("STDERR", 1), "標準エラー出力ファイルハンドル");
    // Looking up each entry by its own name must lead back to its own help, which would fail for
    // an entry that the lookup cannot reach.
    for (std::size_t i = 0; i < kPerlKeywordCount; ++i)
        EXPECT_EQ(scanner->GetHelp(kPerlKeywords[i].name, 1), kPerlKeywords[i].help) << kPerlKeywords[i].name;
    // "BEGIN" has help but "begin" has none, because Perl names are case-sensitive. An empty or
    // null word answers null as well.
    EXPECT_EQ(scanner->GetHelp("begin", 1), nullptr);
    EXPECT_EQ(scanner->GetHelp("", 1), nullptr);
    EXPECT_EQ(scanner->GetHelp(nullptr, 1), nullptr);
    // The sigils count as word characters so that a name such as "@ARGV" is taken whole and can
    // match its table entry.
    for (int c : {'a', 'Z', '0', '$', '%', '&', '_', '@'}) EXPECT_TRUE(scanner->IsWordChar(c)) << c;
    // 0x81 is a lead byte in code page 932; half of a double-byte character must not pass for a
    // letter.
    for (int c : {int(' '), int('-'), int('#'), int('{'), 0x7F, 0x81, 0}) EXPECT_FALSE(scanner->IsWordChar(c)) << c;
}

TEST(PerlScanner, ResetKeywordsRestoresTheTable) {
    ScannerPtr scanner = NewPerlScanner();
    scanner->AddKeyword("myword", FgUserKeyword1);
    // The reset has to do both things: drop the added word, so that "myword" is a plain name
    // again, and keep the built-in ones, so that "print" still has its class.
    scanner->ResetKeywords();
    ScanWalk walk;
    LineScan scan = ScanLine(*scanner, "myword print", walk);
    EXPECT_EQ(RenderStyled("myword print", scan), "{7}myword{0} {24}print");
}

TEST(PerlScanner, LongNamesAreNeverKeywords) {
    ScannerPtr scanner = NewPerlScanner();
    // The name is 100001 bytes long, far beyond the longest keyword. It must stay one token, and
    // the "print" after it must still be recognised.
    std::string longName = "$" + std::string(100000, 'A');
    ScanWalk walk;
    LineScan scan = ScanLine(*scanner, longName + " print", walk);
    ASSERT_TRUE(scan.faults.empty());
    // The count is asserted first because the next lines index both tokens. The blank between the
    // words makes no token.
    ASSERT_EQ(scan.tokens.size(), 2u);
    EXPECT_EQ(scan.tokens[0].tokenClass, FgIdentifier);
    EXPECT_EQ(scan.tokens[1].tokenClass, FgBuiltinFunction);
}

// Every here-document of the same terminator gets the same state.
TEST(PerlScanner, SameTerminatorSameState) {
    ScannerPtr scanner = NewPerlScanner();
    std::vector<LineScan> scans = ScanLines(*scanner, {"print <<EOT;", "a", "EOT", "print <<EOT;", "b", "EOT"});
    EXPECT_GE(scans[0].endState, kPerlFirstHereDoc);
    EXPECT_EQ(scans[0].endState, scans[3].endState);
    EXPECT_EQ(scans[5].endState, 1);
}

// Past 120 terminators (a user typing E, EO, EOT, ... makes one per keystroke) numbers are shared
// in turn: the 121st here-document still colours its body and ends at its own terminator.
TEST(PerlScanner, HereDocumentsKeepWorkingPastTheLastFreeNumber) {
    ScannerPtr scanner = NewPerlScanner();
    // HereDocState belongs to the Perl class alone, so this cast is valid only while the factory
    // builds a TxPerlScanner for this name.
    auto& perl = static_cast<TxPerlScanner&>(*scanner);
    std::vector<std::string> lines;
    // Each terminator follows its opener at once, so every here-document is closed before the next
    // opens and the numbers go out in order, T0 to T119.
    for (int i = 0; i < kPerlHereDocNumbers; ++i) lines.insert(lines.end(), {"print <<T" + std::to_string(i) + ";", "T" + std::to_string(i)});
    for (const LineScan& scan : ScanLines(*scanner, lines)) ASSERT_EQ(scan.faults.size(), 0u);
    EXPECT_EQ(perl.HereDocState("T0"), kPerlFirstHereDoc);
    EXPECT_EQ(perl.HereDocState("T119"), kPerlLastHereDoc);

    std::vector<LineScan> scans = ScanLines(*scanner, {"print <<LAST;", "body", "T1", "LAST", "code;"});
    // With all 120 numbers given out, the next terminator goes back to the first one and shares it
    // with T0.
    EXPECT_EQ(perl.HereDocState("LAST"), kPerlFirstHereDoc);
    EXPECT_EQ(scans[0].endState, kPerlFirstHereDoc);
    EXPECT_EQ(scans[1].tokens[0].tokenClass, FgString);
    // T1 holds the second number while the open here-document runs under the first, so the line is
    // body text.
    EXPECT_EQ(scans[2].endState, kPerlFirstHereDoc) << "a terminator of another number does not end it";
    EXPECT_EQ(scans[3].endState, 1);
    EXPECT_EQ(scans[4].tokens[0].tokenClass, FgIdentifier);
    // The first terminator keeps its number and still ends its own here-document.
    scans = ScanLines(*scanner, {"print <<T0;", "x", "T0"});
    EXPECT_EQ(scans[0].endState, kPerlFirstHereDoc);
    EXPECT_EQ(scans[2].endState, 1);
}

// Quote-like operators with more than 80 distinct delimiters keep the rest of the line as code.
TEST(PerlScanner, DelimitersBeyondTheLastIndexLeaveTheStateAlone) {
    ScannerPtr scanner = NewPerlScanner();
    std::vector<std::string> lines;
    // The range holds 94 printable characters, and leaving out six gives 88 delimiters, more than
    // the 80 that get an index.
    for (int c = 0x21; c < 0x7F; ++c) {
        // The opening brackets are left out because they close with a different character, while
        // each line here repeats one. A "#" after a blank would begin a comment.
        if (std::strchr("({[<#=", c)) continue;
        // The blank is needed for letters, digits and the underscore: without it "q" and the
        // delimiter would run together into one name, as in "qaxa".
        lines.push_back(std::string("q ") + static_cast<char>(c) + "x" + static_cast<char>(c));
    }
    for (const LineScan& scan : ScanLines(*scanner, lines)) {
        ASSERT_TRUE(scan.faults.empty()) << scan.faults.front();
        // Each quote is complete on its line, so the state returns to code whether or not its
        // delimiter got an index.
        EXPECT_EQ(scan.endState, 1);
    }
}

}  // namespace
