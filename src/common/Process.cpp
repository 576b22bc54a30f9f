// Process-wide locale.
#include "common/Process.h"
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

void InitProcessLocale()
{
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || std::strcmp(codeset, "UTF-8") != 0) {
        if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
    }
    std::setlocale(LC_NUMERIC, "C");
}

namespace {

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

} // namespace

CNumericScope::CNumericScope() : m_previous(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(0)) {}

CNumericScope::~CNumericScope()
{
    if (m_previous) uselocale(static_cast<locale_t>(m_previous));
}
