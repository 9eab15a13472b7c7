#!/usr/bin/env python3
"""Writes the Ruby keyword table of lx_web (RubyKeywords.cpp).

Every row is one this editor defines: the reserved words with the block kinds the Ruby scanner
reads, the core class and module names, the Kernel and Module functions, and the special
variables and constants. The help texts are this editor's own short descriptions. Duplicate
names and wrong group sizes stop the script. The generator runs only when the table is refreshed:
python3 ruby_tables.py (from this folder).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Low six bits: the token class; above them the kinds of the scanner.
KEYWORD, CLASS_NAME, FUNCTION, SPECIAL = 8, 22, 24, 25

PLAIN = [
    ("BEGIN", "プログラムの実行前に一度だけ実行するブロック"), ("END", "プログラムの終了時に実行するブロック"),
    ("and", "論理積 (優先順位が低い)"), ("defined", "式が定義されているかを調べる (defined?)"),
    ("else", "どの条件にも合わないときの処理"), ("elsif", "前の条件が偽のときの次の条件"),
    ("ensure", "例外の有無にかかわらず最後に実行する処理"), ("in", "for 文で繰り返す対象を示す"),
    ("not", "論理否定"), ("or", "論理和 (優先順位が低い)"), ("rescue", "例外を捕まえて処理する"),
    ("retry", "begin ブロックを最初からやり直す"), ("super", "上位クラスの同名メソッドを呼び出す"),
    ("then", "条件の後の処理の始まり"), ("when", "case 式の分岐"), ("yield", "メソッドに渡されたブロックを呼び出す"),
]

BLOCK = [
    ("begin", 0x100, "例外処理などのブロックを始める"), ("case", 0x100, "値によって処理を分ける"),
    ("def", 0x140, "メソッドを定義する"), ("if", 0x200, "条件が真のときに実行する"),
    ("unless", 0x200, "条件が偽のときに実行する"), ("do", 0x400, "ブロックを始める"),
    ("class", 0x800, "クラスを定義する"), ("module", 0x800, "モジュールを定義する"),
    ("end", 0x1000, "ブロックの終わり"), ("break", 0x2000, "繰り返しから抜ける"),
    ("next", 0x2000, "繰り返しの次の回へ進む"), ("redo", 0x2000, "繰り返しの今の回をやり直す"),
    ("return", 0x2000, "メソッドから値を返す"), ("for", 0x4100, "要素ごとに繰り返す"),
    ("until", 0x4200, "条件が真になるまで繰り返す"), ("while", 0x4200, "条件が真の間繰り返す"),
    ("alias", 0x40, "メソッドや大域変数に別名を付ける"), ("undef", 0x40, "メソッドの定義を取り消す"),
    ("__END__", 0x80, "スクリプトの終わり (以降はデータ)"),
]

CLASSES = [
    ("Array", "配列"), ("Bignum", "大きな整数"), ("Binding", "変数とメソッドの環境"), ("Class", "クラスのクラス"),
    ("Comparable", "比較演算を与えるモジュール"), ("Complex", "複素数"), ("Data", "拡張ライブラリのデータ"),
    ("Dir", "ディレクトリ"), ("Encoding", "文字エンコーディング"), ("Enumerable", "繰り返しを与えるモジュール"),
    ("Enumerator", "外部イテレータ"), ("Errno", "システムエラーのモジュール"), ("Exception", "例外の基底クラス"),
    ("FalseClass", "false のクラス"), ("Fiber", "軽量スレッド"), ("File", "ファイル"),
    ("FileTest", "ファイルを調べるモジュール"), ("Fixnum", "小さな整数"), ("Float", "浮動小数点数"),
    ("GC", "ガベージコレクタ"), ("Hash", "ハッシュ (連想配列)"), ("IO", "入出力"), ("Integer", "整数"),
    ("Kernel", "組み込み関数のモジュール"), ("Marshal", "オブジェクトの直列化"), ("MatchData", "正規表現の照合結果"),
    ("Math", "数学関数のモジュール"), ("Method", "メソッドオブジェクト"), ("Module", "モジュールのクラス"),
    ("NilClass", "nil のクラス"), ("Numeric", "数値の基底クラス"), ("Object", "すべてのクラスの基底"),
    ("ObjectSpace", "オブジェクト空間を扱うモジュール"), ("Proc", "手続きオブジェクト"), ("Process", "プロセス"),
    ("Random", "乱数生成器"), ("Range", "範囲"), ("Rational", "有理数"), ("Regexp", "正規表現"),
    ("Signal", "シグナル"), ("String", "文字列"), ("Struct", "構造体"), ("Symbol", "シンボル"),
    ("Thread", "スレッド"), ("ThreadGroup", "スレッドのグループ"), ("Time", "時刻"), ("TrueClass", "true のクラス"),
    ("UnboundMethod", "レシーバのないメソッド"), ("ArgumentError", "引数の誤り"), ("EOFError", "ファイルの終わり"),
    ("IOError", "入出力の誤り"), ("IndexError", "添字の範囲外"), ("KeyError", "キーが見つからない"),
    ("LoadError", "ライブラリを読み込めない"), ("NameError", "未定義の名前"), ("NoMethodError", "未定義のメソッド"),
    ("NotImplementedError", "未実装の機能"), ("RangeError", "値が範囲外"), ("RuntimeError", "実行時の誤り"),
    ("StandardError", "通常の例外の基底"), ("StopIteration", "繰り返しの終わり"), ("TypeError", "型の誤り"),
]

FUNCTIONS = [
    ("abort", "プログラムを異常終了する"), ("at_exit", "終了時の処理を登録する"), ("autoload", "定数の初回参照時に読み込む"),
    ("binding", "現在の環境を返す"), ("block_given?", "ブロックが渡されたかを調べる"), ("caller", "呼び出し元の情報を返す"),
    ("catch", "throw を受け止める"), ("chomp", "末尾の改行を取り除く"), ("chop", "末尾の文字を取り除く"),
    ("exec", "コマンドを実行して置き換わる"), ("exit", "プログラムを終了する"), ("exit!", "後処理なしで終了する"),
    ("fail", "例外を発生させる"), ("fork", "子プロセスを作る"), ("format", "書式に従って文字列を作る"),
    ("gets", "一行読み込む"), ("global_variables", "大域変数の一覧を返す"), ("lambda", "手続きオブジェクトを作る"),
    ("load", "ファイルを読み込んで実行する"), ("local_variables", "局所変数の一覧を返す"), ("loop", "無限に繰り返す"),
    ("open", "ファイルを開く"), ("proc", "手続きオブジェクトを作る"), ("putc", "一文字出力する"),
    ("puts", "改行を付けて出力する"), ("raise", "例外を発生させる"), ("rand", "乱数を返す"),
    ("readline", "一行読み込む (終わりで例外)"), ("readlines", "すべての行を配列で返す"), ("require", "ライブラリを読み込む"),
    ("require_relative", "相対パスのライブラリを読み込む"), ("select", "入出力の準備を待つ"), ("sleep", "指定秒数休む"),
    ("sprintf", "書式に従って文字列を作る"), ("srand", "乱数の種を設定する"), ("syscall", "システムコールを呼ぶ"),
    ("system", "コマンドを実行する"), ("test", "ファイルを調べる"), ("throw", "catch へ脱出する"),
    ("trap", "シグナルの処理を登録する"), ("warn", "警告を出力する"), ("attr", "属性を定義する"),
    ("attr_accessor", "読み書きできる属性を定義する"), ("attr_reader", "読み出し用の属性を定義する"),
    ("attr_writer", "書き込み用の属性を定義する"), ("include", "モジュールを取り込む"), ("extend", "オブジェクトにモジュールを加える"),
    ("private", "メソッドを非公開にする"), ("protected", "メソッドを保護する"), ("public", "メソッドを公開する"),
    ("module_function", "モジュール関数にする"),
]

# After these a "/" starts a regular expression.
NO_OPERAND_FUNCTIONS = [
    ("eval", "文字列を式として評価する"), ("gsub", "$_ のすべての一致を置き換える"),
    ("gsub!", "$_ のすべての一致をその場で置き換える"), ("p", "値を読みやすい形で出力する"),
    ("print", "値を出力する"), ("printf", "書式に従って出力する"), ("sub", "$_ の最初の一致を置き換える"),
    ("sub!", "$_ の最初の一致をその場で置き換える"),
]

SPECIALS = [
    ("$!", "最後に発生した例外"), ("$@", "例外のバックトレース"), ("$&", "最後に一致した文字列"),
    ("$`", "一致した部分より前の文字列"), ("$'", "一致した部分より後の文字列"), ("$+", "最後に一致したグループ"),
    ("$1", "1 番目のグループ"), ("$2", "2 番目のグループ"), ("$3", "3 番目のグループ"), ("$4", "4 番目のグループ"),
    ("$5", "5 番目のグループ"), ("$6", "6 番目のグループ"), ("$7", "7 番目のグループ"), ("$8", "8 番目のグループ"),
    ("$9", "9 番目のグループ"), ("$~", "最後の照合結果"), ("$=", "大文字と小文字を区別しないか"),
    ("$/", "入力の区切り文字"), ("$\\", "出力の区切り文字"), ("$,", "配列を連結するときの区切り"),
    ("$;", "split の既定の区切り"), ("$.", "最後に読んだ行の番号"), ("$<", "引数のファイルか標準入力"),
    ("$>", "既定の出力先"), ("$_", "最後に gets で読んだ行"), ("$0", "スクリプトの名前"),
    ("$*", "コマンド行の引数"), ("$$", "このプロセスの ID"), ("$?", "最後の子プロセスの状態"),
    ("$:", "ライブラリの検索パス"), ("$\"", "読み込んだファイルの一覧"), ("$DEBUG", "デバッグモードか"),
    ("$FILENAME", "$< で読んでいるファイルの名前"), ("$LOAD_PATH", "ライブラリの検索パス"),
    ("$LOADED_FEATURES", "読み込んだファイルの一覧"), ("$stderr", "標準エラー出力"), ("$stdin", "標準入力"),
    ("$stdout", "標準出力"), ("$VERBOSE", "警告を詳しく出すか"), ("$PROGRAM_NAME", "スクリプトの名前"),
    ("$SAFE", "セーフレベル"), ("$KCODE", "文字コードの設定"), ("$-0", "入力の区切り文字 ($/)"),
    ("self", "メソッドのレシーバ"), ("nil", "値がないことを表す"), ("true", "真"), ("false", "偽"),
    ("__FILE__", "現在のファイル名"), ("__LINE__", "現在の行番号"),
    ("$-F", None), ("$-I", None), ("$-K", None), ("$-a", None), ("$-d", None), ("$-i", None), ("$-l", None),
    ("$-p", None), ("$-v", None), ("$-w", None), ("$-W", None), ("ARGF", None), ("ARGV", None), ("DATA", None), ("ENV", None),
    ("RUBY_PLATFORM", None), ("RUBY_RELEASE_DATE", None), ("RUBY_VERSION", None), ("STDERR", None),
    ("STDIN", None), ("STDOUT", None), ("TOPLEVEL_BINDING", None), ("__method__", None), ("__dir__", None),
]


def rows():
    out = [(n, KEYWORD, h) for n, h in PLAIN]
    out += [(n, k | KEYWORD, h) for n, k, h in BLOCK]
    out += [(n, CLASS_NAME, h) for n, h in CLASSES]
    out += [(n, FUNCTION, h) for n, h in FUNCTIONS]
    out += [(n, 0x8000 | FUNCTION, h) for n, h in NO_OPERAND_FUNCTIONS]
    out += [(n, SPECIAL, h) for n, h in SPECIALS]
    return out


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def check(table):
    sizes = (len(PLAIN), len(BLOCK), len(CLASSES), len(FUNCTIONS), len(NO_OPERAND_FUNCTIONS), len(SPECIALS))
    if sizes != (16, 19, 62, 51, 8, 73):
        sys.exit("group sizes %s, expected (16, 19, 62, 51, 8, 73)" % (sizes,))
    names = [n for n, _, _ in table]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        sys.exit("duplicate names: %s" % duplicates)
    helps = sum(1 for _, _, h in table if h)
    if len(table) != 229 or helps != 205:
        sys.exit("%d rows with %d help texts, expected 229 with 205" % (len(table), helps))


def main():
    table = rows()
    check(table)
    out = ["// The Ruby keyword table: reserved words with their block kinds, class names, functions and",
           "// special variables.",
           "// Written by tables/ruby_tables.py; edit the script, not this file.",
           '#include "plugins/web/RubyKeywords.h"', "", "namespace {", "", "KeywordRecord kRows[] = {"]
    out += ["    {%s, 0x%04X, 0, %s, nullptr}," % (c_string(n), f, c_string(h) if h else "nullptr")
            for n, f, h in table]
    out += ["};", "", "}  // namespace", "",
            "KeywordHashTable g_rubyKeywords(kRows, sizeof kRows / sizeof kRows[0], KeywordHashTable::Match::Case);",
            ""]
    with open(os.path.join(HERE, "..", "RubyKeywords.cpp"), "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
