// Process-wide locale.
#include "common/Process.h"
#include <clocale>
#include <cstring>
#include <langinfo.h>

void InitProcessLocale()
{
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || std::strcmp(codeset, "UTF-8") != 0) {
        if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
    }
    std::setlocale(LC_NUMERIC, "C");
}
