// The text of a record's insert or update where both send the same fields: the update sends the record's id
// before them, the insert does not.
#pragma once
#include <string>
#include "common/Command.h"

template <class Id, class... Fields>
std::string InsertOrUpdateCommand(const char* format, const Id* id, const Fields&... fields)
{
    return id ? FormatCommand(format, *id, fields...) : FormatCommand(format, fields...);
}
