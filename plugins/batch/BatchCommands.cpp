// The batch language's commands with their help texts.
#include "plugins/batch/BatchCommands.h"

#include <cstring>

// Maps the batch commands to the value stored for each and to its Japanese help text. The scanner
// loads names and values from this table into its keyword map, while help requests go through
// FindBatchCommand, a binary search on the table itself. That search needs the rows in the byte
// order of CompareIgnoringCase, so a new row must go in its sorted place: @ECHO comes first
// because '@' (0x40) is below 'A' (0x41). A value packs two things: 0x308 for GOTO is token class
// 8 with mode 3 for the token after it.
const BatchCommand kBatchCommands[] = {
    {"@ECHO", 0x008, "エコーのオン/オフを指定する"},
    {"ASSOC", 0x008, "ファイル拡張子の関連付けを表示/変更する"},
    {"AT", 0x008, "プログラムを指定した日時に実行する"},
    {"ATTRIB", 0x008, "ファイルの属性を表示/変更する"},
    {"BREAK", 0x008, "CTRL+Cのチェックを設定または解除する"},
    {"CACLS", 0x008, "ファイルのアクセス制御リスト(ACL)を表示/変更する"},
    {"CALL", 0x008, "バッチファイル中から別のバッチファイルを呼び出す"},
    {"CD", 0x008, "カレントディレクトリを表示/変更する"},
    {"CHCP", 0x008, "有効なコードページ番号を表示/設定する"},
    {"CHDIR", 0x008, "カレントディレクトリを表示/変更する"},
    {"CHKDSK", 0x008, "ディスクをチェックする"},
    {"CLS", 0x008, "画面を消去する"},
    {"CMD", 0x008, "Windows NTコマンドインタプリタを起動する"},
    {"COLOR", 0x008, "コンソールの文字と背景色を設定する"},
    {"COMMAND", 0x008, "Windowsコマンドインタプリタを起動する"},
    {"COMP", 0x008, "2個のファイルまたはファイル群を比較する"},
    {"COMPACT", 0x008, "NTFSパーティション上のファイルの圧縮状態を表示/変更する"},
    {"CONVERT", 0x008, "FATボリュームをNTFSに変換する"},
    {"COPY", 0x008, "ファイルを別の場所にコピーする"},
    {"DATE", 0x008, "日付を表示/変更する"},
    {"DEL", 0x008, "ファイルを削除する"},
    {"DIR", 0x008, "ファイルやサブディレクトリの一覧を表示する"},
    {"DISKCOMP", 0x008, "2つのフロッピーディスクの内容を比較する"},
    {"DISKCOPY", 0x008, "フロッピーディスクの内容をコピーする"},
    {"DOSKEY", 0x008, "コマンドラインの編集をする"},
    {"ECHO", 0x108, "メッセージを表示する"},
    {"ENDLOCAL", 0x008, "バッチファイルで環境変数のローカライズを終了する"},
    {"ERASE", 0x008, "ファイルを削除する"},
    {"ERRORLEVEL", 0x019, "最後に実行したコマンドのステータス"},
    {"EXIT", 0x008, "コマンドインタプリタ(CMD.EXE/COMMAND.COM)を終了する"},
    {"FC", 0x008, "ファイルまたはファイル群を比較して違いを表示する"},
    {"FIND", 0x008, "ファイルの中から文字列を検索する"},
    {"FINDSTR", 0x008, "ファイルの中から文字列を検索する"},
    {"FOR", 0x008, "指定されたコマンドを各ファイルに対して実行する"},
    {"FORMAT", 0x008, "ディスクをフォーマットする"},
    {"FTYPE", 0x008, "ファイル拡張子の関連付けで使われるタイプを表示/変更する"},
    {"GOTO", 0x308, "ラベル定義されている行へ実行を移す"},
    {"GRAFTABL", 0x008, "拡張文字セットを表示できるようにする"},
    {"HELP", 0x008, "ヘルプ情報を表示する"},
    {"IF", 0x008, "条件処理を実行する"},
    {"KEYB", 0x008, "特定の言語に合わせてキーボードを設定する"},
    {"LABEL", 0x008, "ディスクのボリュームラベルを作成/変更/削除する"},
    {"MD", 0x008, "ディレクトリを作成する"},
    {"MKDIR", 0x008, "ディレクトリを作成する"},
    {"MODE", 0x008, "システムデバイスを設定する"},
    {"MORE", 0x008, "出力を一度に1画面ずつ表示する"},
    {"MOVE", 0x008, "ファイルを別のディレクトリに移動する"},
    {"PATH", 0x008, "実行可能ファイルの検索パスを表示/設定する"},
    {"PAUSE", 0x008, "処理を一時停止しメッセージを表示する"},
    {"POPD", 0x008, "PUSHDで保存したディレクトリに戻る"},
    {"PRINT", 0x008, "テキストファイルを印刷する"},
    {"PROMPT", 0x008, "コマンドプロンプトを変更する"},
    {"PUSHD", 0x008, "カレントディレクトリを保存して変更する"},
    {"RD", 0x008, "ディレクトリを削除する"},
    {"RECOVER", 0x008, "不良または欠陥ディスクから読み出し可能な情報を復元する"},
    {"REM", 0x208, "コメントを記述する"},
    {"REN", 0x008, "ファイル名を変更する"},
    {"RENAME", 0x008, "ファイル名を変更する"},
    {"REPLACE", 0x008, "ファイルを置き換える"},
    {"RESTORE", 0x008, "バックアップしたファイルを復元する"},
    {"RMDIR", 0x008, "ディレクトリを削除する"},
    {"SET", 0x008, "環境変数を表示/設定/削除する"},
    {"SETLOCAL", 0x008, "環境変数のローカライズを開始する"},
    {"SHIFT", 0x008, "置き換え可能パラメータの位置をシフトする"},
    {"SORT", 0x008, "入力を並べ替える"},
    {"START", 0x008, "別のウインドウを開いてコマンドを実行する"},
    {"SUBST", 0x008, "パスをドライブ名で置き換える"},
    {"TIME", 0x008, "システム時刻を表示/変更する"},
    {"TITLE", 0x008, "ウインドウのタイトルを設定する"},
    {"TREE", 0x008, "ドライブまたはパスのディレクトリ構造表示する"},
    {"TYPE", 0x008, "テキストファイルの内容を表示する"},
    {"VER", 0x008, "バージョンを表示する"},
    {"VERIFY", 0x008, "ベリファイ動作をon/offする"},
    {"VOL", 0x008, "ボリュームラベルとシリアル番号を表示する"},
    {"XCOPY", 0x008, "ファイルやディレクトリ構造をコピーする"},
};

// Follows the table by itself when rows are added or removed; the extern declaration in the header
// is what makes this constant visible to other source files.
const std::size_t kBatchCommandCount = sizeof kBatchCommands / sizeof kBatchCommands[0];

namespace {

// Byte order with letters folded to upper case. The names are ASCII, so a word's first lead byte
// already differs and no trail byte is ever folded.
int CompareIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        // Both sides are folded to upper case, the case in which the table is written and sorted.
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 0x20);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 0x20);
        // Stops at the first difference or at the common end, so neither string is read past its
        // terminator. A name that begins another sorts before it: AT against ATTRIB gives 0 - 'T',
        // which is negative.
        if (x != y || x == '\0') return x - y;
    }
}

}  // namespace

// Halves the range [low, high) until a row matches: "cd" probes rows 37 (GRAFTABL), 18 (COPY), 9
// (CHDIR) and 4 (BREAK), then finds CD at row 7. The word must not be null and has to equal a
// whole name.
const BatchCommand* FindBatchCommand(const char* word) {
    std::size_t low = 0, high = kBatchCommandCount;
    while (low < high) {
        // middle is below high, so the probe stays inside the table, and both branches below
        // shrink the range.
        std::size_t middle = (low + high) / 2;
        int order = CompareIgnoringCase(word, kBatchCommands[middle].name);
        if (order == 0) return &kBatchCommands[middle];
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return nullptr;
}
