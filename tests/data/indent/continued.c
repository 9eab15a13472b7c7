/* Help texts continued over lines with a backslash, and blank lines that keep their blanks. */
#include <stdio.h>

static const char usage[] = "\
Usage: demo [OPTION]\n\
	-h    this help\n\
  -v    the version\n";

int main(int argc, char **argv)
{
    if (argc > 1) {
        fputs("first line\n\
  second line\n\
   last line\n", stdout);
        
	
    }
  return argv[0] == 0;
    	
}
