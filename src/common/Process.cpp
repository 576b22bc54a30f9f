// Process-wide locale and memory allocator.
#include "common/Process.h"
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <malloc.h>

void InitProcessLocale()
{
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || std::strcmp(codeset, "UTF-8") != 0) {
        if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
    }
    std::setlocale(LC_NUMERIC, "C");
}

void PrepareProcessMemory()
{
    // Fixed thresholds (the allocator otherwise moves them as it goes): blocks up to 32 MB come from the heap,
    // and the heap gives memory back only when 128 MB lie free at its end.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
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
