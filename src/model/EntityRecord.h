// The conventions every entity record shares: setters that mark Modified, column readers, and the
// load / insert / update / delete steps on the session. Records stay plain classes and call these.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"

// Text setter: copies (bounded to the field) and marks Modified when the bytes differ.
template <size_t N> void SetTextField(char (&field)[N], const char* value, unsigned char& modified)
{
    char bounded[N];
    CopyBounded(bounded, N, value ? value : "");
    if (std::strcmp(field, bounded) != 0) {
        std::memcpy(field, bounded, N);
        modified = 1;
    }
}
template <size_t N> void SetTextField(char (&field)[N], const std::string& value, unsigned char& modified)
{
    SetTextField(field, value.c_str(), modified);
}

// Date setter: copies when either date is invalid or the numbers differ.
void SetDateField(cFecha& field, const cFecha& value, unsigned char& modified);

// Direct assignment of a number or flag that marks Modified only on a change.
template <class T, class V> void AssignField(T& field, V value, unsigned char& modified)
{
    if (field != static_cast<T>(value)) {
        field = static_cast<T>(value);
        modified = 1;
    }
}

// Column readers of ReadRow.
template <size_t N> void ReadTextColumn(char (&field)[N], int row, int column)
{
    CopyBounded(field, N, ResultValue(row, column));
}
void ReadDateColumn(cFecha& field, int row, int column);

// Load: runs the select; no row sets notFound and leaves the fields; a row goes to readRow(0).
// A failed select raises (it must never read as "not found").
template <class ReadRowFn>
void LoadRecord(const std::string& command, unsigned char& notFound, ReadRowFn readRow, Echo echo = Echo::Query)
{
    RunCommand(command, echo);
    if (ResultRows() == 0) {
        notFound = 1;
        return;
    }
    readRow(0);
    SetSessionResult(nullptr);
}

// Insert: inside its own transaction level; returns the new id from row 0, column 0. An insert that
// returns no id raises.
int32_t InsertRecord(const std::string& command, Echo echo = Echo::Query);
// The new id an insert answered with (column 0 of row 0); raises when there is none.
int32_t InsertedId(const PGresult* result);
// Update or delete: inside its own transaction level.
void WriteRecord(const std::string& command, Echo echo = Echo::Query);
// Next-number operations: no transaction; the value of row 0, column 0, raising when no row came back.
std::string NextNumberText(const std::string& command, Echo echo = Echo::Query);
int32_t NextNumber(const std::string& command, Echo echo = Echo::Query);

// Writes the lines of an owner after the owner's row, inside the same transaction: each line takes the
// owner's id, a Deleted line is deleted, a new one inserted, any other updated. Line records provide
// OwnerId(), Deleted, NotFound, Id(), Insert(), Update(), Delete(). Written lines are returned so the
// owner can copy them back into its buffer after the commit.
template <class Line, class SetOwner>
std::map<int, Line> WriteLines(const std::map<int, Line>& buffer, SetOwner setOwner)
{
    std::map<int, Line> written;
    for (const auto& entry : buffer) {
        Line line = entry.second;
        setOwner(line);
        if (line.Deleted) {
            if (line.Id() > 0) line.Delete();
            continue;
        }
        if (line.NotFound || line.Id() < 1) {
            line.Modified = 1;
            line.Insert();
        } else {
            line.Update();
        }
        written[entry.first] = line;
    }
    return written;
}
