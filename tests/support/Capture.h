// Test helpers: the captured query echo, the text a call raises, and answering message boxes with wx/testing.h.
#pragma once
#include <functional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <gtest/gtest.h>
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"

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

// Calls back with each line of the query echo as it is written, while it lives. A command's echo is written just
// before the command is sent, so a line names the moment between the command before it and its own.
class EchoHook : private std::streambuf
{
public:
    explicit EchoHook(std::function<void(const std::string&)> onLine) : m_onLine(std::move(onLine)), m_out(this)
    {
        SetQueryLogSink(&m_out);
    }
    ~EchoHook() override { SetQueryLogSink(nullptr); }
    EchoHook(const EchoHook&) = delete;
    EchoHook& operator=(const EchoHook&) = delete;

private:
    int overflow(int c) override
    {
        if (c == '\n') {
            std::string line;
            line.swap(m_line);
            m_onLine(line);
        } else if (c != traits_type::eof()) {
            m_line.push_back(static_cast<char>(c));
        }
        return traits_type::not_eof(c);
    }

    std::function<void(const std::string&)> m_onLine;
    std::string m_line;
    std::ostream m_out;
};

// The text a block raises, "" when it raises nothing.
inline std::string RaisedText(const std::function<void()>& block)
{
    try {
        block();
    } catch (const ZelvoError& e) {
        return e.Text();
    }
    return "";
}

// Expects the call to raise this message (UTF-8; compared in the session's Latin-1).
inline void ExpectRaises(const std::function<void()>& call, const std::string& message)
{
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), Latin1(message.c_str()));
    }
}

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
