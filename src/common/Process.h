// Process-wide set-up shared by the program and the test programs.
#pragma once

// Numbers never follow the user's locale; texts in the (UTF-8) sources decode as UTF-8 whatever the
// environment says. Call once the toolkit has started.
void InitProcessLocale();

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
