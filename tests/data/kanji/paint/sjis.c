/* “ú–{Œê‚ÌƒRƒƒ“ƒg‚Å‚· */
int main(void) {
    return 0;
}
static const char* text = "Š¿š‚Ì•¶š—ñ";
