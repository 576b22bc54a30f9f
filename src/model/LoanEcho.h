// The insert and write steps of the loan records, whose commands are echoed bare (no "query " prefix).
#pragma once
#include <cstdint>
#include <string>
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"

// Inside its own transaction level; returns the new id and raises when none came back.
inline int32_t InsertRecordBare(const std::string& command)
{
    BeginTransaction();
    RunCommand(command, Echo::Bare);
    if (ResultRows() == 0 || ResultValue(0, 0)[0] == '\0')
        throw ZelvoError(Latin1("La base de datos no devolvió el identificador del registro"));
    int32_t id = ResultInt(0, 0);
    SetSessionResult(nullptr);
    CommitTransaction();
    return id;
}

inline void WriteRecordBare(const std::string& command)
{
    BeginTransaction();
    RunCommand(command, Echo::Bare);
    SetSessionResult(nullptr);
    CommitTransaction();
}
