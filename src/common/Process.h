// Process-wide set-up shared by the program and the test programs.
#pragma once

// Numbers never follow the user's locale; texts in the (UTF-8) sources decode as UTF-8 whatever the
// environment says. Call once the toolkit has started.
void InitProcessLocale();

// The memory allocator keeps what it freed for the next allocation instead of handing it back to the system at
// once: the PDF library frees and takes again its compression buffers for every page, and each return to the
// system and page fault after it cost more than writing the page. Call once at start.
void PrepareProcessMemory();

// While it lives, the calling thread formats and reads numbers in the "C" locale, whatever the process's
// locale is at the moment: command texts and amounts never take a decimal comma.
class CNumericScope
{
public:
    CNumericScope();
    ~CNumericScope();
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    void* m_previous; // the thread's locale before (a locale_t)
};
