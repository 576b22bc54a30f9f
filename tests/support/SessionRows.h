// The session's answer to a command as rows of texts, for tests that compare what a window's command returns.
#pragma once
#include <string>
#include <vector>
#include "common/Result.h"
#include "common/Session.h"

inline std::vector<std::vector<std::string>> SessionRows(const std::string& sql)
{
    RunCommand(sql, Echo::None);
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < ResultRows(); ++r) {
        out.emplace_back();
        for (int c = 0; c < ResultColumns(); ++c) out.back().push_back(ResultValue(r, c));
    }
    SetSessionResult(nullptr);
    return out;
}
