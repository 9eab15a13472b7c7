/* 日本語のコメントです */
int main(void) {
    return 0;
}
static const char* text = "漢字の文字列";
