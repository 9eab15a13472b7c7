<?php
// Prints what PHP's own tokenizer finds in files, as byte offsets: per file a line "F index",
// then one line "KIND start end" per extent: C comment, S string (a double- or back-quoted string
// from quote to quote, a here-document's body), N number, H inline HTML, T open or close tag.
// With "-time" first it only tokenizes the files, several rounds, and prints the best seconds.
// Usage: php php_token_extents.php [-time] FILE...

function extents(string $code): array
{
    $out = [];
    $offset = 0;
    $quote = null;      // the open '"' or '`' and where it began
    $quoteStart = 0;
    $hereDocStart = -1;
    foreach (token_get_all($code) as $token) {
        $text = is_array($token) ? $token[1] : $token;
        $end = $offset + strlen($text);
        if (is_array($token)) {
            switch ($token[0]) {
                case T_COMMENT:
                case T_DOC_COMMENT:
                    $out[] = "C $offset $end";
                    break;
                case T_CONSTANT_ENCAPSED_STRING:
                case T_ENCAPSED_AND_WHITESPACE:
                    $out[] = "S $offset $end";
                    break;
                case T_LNUMBER:
                case T_DNUMBER:
                    $out[] = "N $offset $end";
                    break;
                case T_INLINE_HTML:
                    $out[] = "H $offset $end";
                    break;
                case T_OPEN_TAG:
                case T_OPEN_TAG_WITH_ECHO:
                case T_CLOSE_TAG:
                    $out[] = "T $offset $end";
                    break;
                case T_START_HEREDOC:
                    $hereDocStart = $end;
                    break;
                case T_END_HEREDOC:
                    if ($hereDocStart >= 0) $out[] = "S $hereDocStart $offset";
                    $hereDocStart = -1;
                    break;
            }
        } elseif (($text === '"' || $text === '`') && $hereDocStart < 0) {
            if ($quote === null) {
                $quote = $text;
                $quoteStart = $offset;
            } elseif ($quote === $text) {
                $out[] = "S $quoteStart $end";
                $quote = null;
            }
        }
        $offset = $end;
    }
    return $out;
}

$files = array_slice($argv, 1);
if ($files && $files[0] === '-time') {
    $codes = array_map('file_get_contents', array_slice($files, 1));
    $best = INF;
    for ($round = 0; $round < 3; ++$round) {
        $start = hrtime(true);
        foreach ($codes as $code) token_get_all($code);
        $best = min($best, (hrtime(true) - $start) / 1e9);
    }
    printf("%.6f\n", $best);
    exit(0);
}
foreach ($files as $index => $file) {
    echo "F $index\n";
    $code = file_get_contents($file);
    if ($code === false) exit(1);
    $lines = extents($code);
    if ($lines) echo implode("\n", $lines), "\n";
}
