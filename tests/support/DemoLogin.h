// The demo data's login (user, password, branch), read from its one-line files.
#pragma once
#include <cstdlib>
#include <fstream>
#include <string>

// First line of a file of the demo data ("LOGIN_USER", "LOGIN_PASSWORD", "LOGIN_BRANCH").
inline std::string DemoLogin(const char* file)
{
    const char* source = std::getenv("ZELVO_SOURCE");
    std::ifstream in(std::string(source ? source : "") + "/db/demo/" + file);
    std::string line;
    std::getline(in, line);
    return line;
}
