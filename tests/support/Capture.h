// Test helpers: the captured query echo, and answering message boxes with wx/testing.h.
#pragma once
#include <sstream>
#include <string>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include "common/Session.h"

// Captures the query echo while it lives.
class EchoCapture
{
public:
    EchoCapture() { SetQueryLogSink(&m_out); }
    ~EchoCapture() { SetQueryLogSink(nullptr); }
    std::string Text() const { return m_out.str(); }
    std::vector<std::string> Lines() const;
    // The echoed commands ("query " lines) without the prefix.
    std::vector<std::string> Commands() const;
    void Clear() { m_out.str(""); }

private:
    std::ostringstream m_out;
};

// Expects a message box with this caption and text (UTF-8) and answers it with the given button id.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog>
{
public:
    ExpectMessage(const char* caption, const char* text, int answer = wxID_OK)
        : m_caption(wxString::FromUTF8(caption)), m_text(wxString::FromUTF8(text)), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override;

private:
    wxString m_caption, m_text;
    int m_answer;
};

// Runs a block under a clock that reads the given local time.
void SetTestClock(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
void ResetTestClock();
