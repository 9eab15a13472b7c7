<html>
<head><title>表示テスト</title></head>
<body>
<a href="<?= $url ?>" title='<?php echo $title; ?>'>リンク</a>
<?php
/* 能力の一覧を
   複数行で */
$items = array('ソフト', "表\n", `ls`);
$text = <<<EOT
ヒアドキュメント $items ?>
  EOT;
EOT;
# 行末まで ?>
<p>後</p>
<?php
echo strlen($text) + 0x1F + 1.5e3; // 数値
$obj->strlen = "a?>b";
?>
</body>
</html>
