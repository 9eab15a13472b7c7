/* A sample of C for the scanner's golden file. */
#include <stdio.h>
#include "local.h"
  #  define MAX(a, b) ((a) > (b) ? (a) : (b))
#pragma once
#unknown directive
/* a */ #define AFTER_COMMENT 1
int x = 0x1F; long y = 0x1fUL; double z = 1.5e-3f + .5 + 3.;
char c = 'a', q = '\'', w = L'x';
const char *s = "say \"hi\"\n", *t = L"wide";
const char *j = "“ú–{Œê‚Ì•¶Žš—ñ", *k = "•\";
static int f(void) {
    if (x < 3) { return sizeof(int); }
    else return x / 2; // a line comment
}
// a continued \
line comment
char cont = 'x\
';
const char *more = "abc\
def";
/* a block
   comment over
   three lines */ int after;
#include <broken\
name.h>
goto label; struct S { unsigned u : 3; };
a<b; x#y; •Ï” = 1;
