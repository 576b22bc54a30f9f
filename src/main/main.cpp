// The program's entry point.
#include "shell/Zelvo.h"
wxIMPLEMENT_APP(Zelvo);
