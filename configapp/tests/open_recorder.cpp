// pw_open_recorder: stands in for the programs the shell opens files and addresses with.
// Started as `pw_open_recorder <journal> <what to open>`, it appends one line with what it
// was asked to open to the journal and ends.
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  FILE* journal = fopen(argv[1], "a");
  if (!journal) return 1;
  for (int i = 2; i < argc; ++i) fprintf(journal, "%s%s", i > 2 ? " " : "", argv[i]);
  fprintf(journal, "\n");
  fclose(journal);
  return 0;
}
