// The one raised type: an 8-bit (Latin-1) message for the user, with the SQLSTATE when the server gave one.
#pragma once
#include <exception>
#include <string>

class ZelvoError : public std::exception
{
public:
    explicit ZelvoError(std::string text, std::string sqlState = std::string())
        : m_text(std::move(text)), m_sqlState(std::move(sqlState)) {}
    const char* what() const noexcept override { return m_text.c_str(); }
    const std::string& Text() const { return m_text; }
    const std::string& SqlState() const { return m_sqlState; }

private:
    std::string m_text;
    std::string m_sqlState;
};

[[noreturn]] inline void Raise(const std::string& latin1Text) { throw ZelvoError(latin1Text); }
