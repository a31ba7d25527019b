// psfilter: the print filter of the lumora PRO 480 (see psfilter.h).
#include <unistd.h>

#include "psfilter.h"

int main(int argc, char** argv) { return RunPSFilter(argc, argv, STDIN_FILENO, STDOUT_FILENO); }
