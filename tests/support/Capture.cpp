// Test helpers.
#include "support/Capture.h"
#include <gtest/gtest.h>
#include "common/Seams.h"

// Empty lines in between are kept, but the final newline adds none: "a\n\nb\n" gives "a", "" and
// "b".
std::vector<std::string> EchoCapture::Lines() const
{
    std::vector<std::string> lines;
    std::istringstream in(m_out.str());
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::vector<std::string> EchoCapture::Commands() const
{
    std::vector<std::string> out;
    // Searching backwards from position 0 tests the start of the line only; "query select 1"
    // yields "select 1".
    for (const std::string& l : Lines())
        if (l.rfind("query ", 0) == 0) out.push_back(l.substr(6));
    return out;
}

int ExpectMessage::OnInvoked(wxMessageDialog* dlg) const
{
    EXPECT_EQ(std::string(dlg->GetTitle().utf8_str()), std::string(m_caption.utf8_str()));
    EXPECT_EQ(std::string(dlg->GetMessage().utf8_str()), std::string(m_text.utf8_str()));
    return m_answer;
}

void SetTestClock(int year, int month, int day, int hour, int minute, int second)
{
    // wxDateTime counts months from 0, so May, passed as 5, becomes 4.
    wxDateTime t(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year,
                 static_cast<wxDateTime::wxDateTime_t>(hour), static_cast<wxDateTime::wxDateTime_t>(minute),
                 static_cast<wxDateTime::wxDateTime_t>(second));
    // The time is captured by value, since the hook outlives this call and stays until
    // ResetTestClock.
    SetClockHook([t] { return t; });
}

void ResetTestClock() { SetClockHook(nullptr); }
