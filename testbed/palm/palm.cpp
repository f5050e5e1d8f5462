// palm.exe stand-in: only its version resource matters; run, it says what it is.
#include <stdio.h>

int main() {
  puts("Palm Desktop stand-in of the testbed");
  return 0;
}
