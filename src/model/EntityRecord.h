// The conventions every entity record shares: setters that mark Modified, column readers, and the
// load / insert / update / delete steps on the session. Records stay plain classes and call these.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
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

// The stored row a record was read from, as a fingerprint of the texts of its select's columns, so that a save
// can tell whether another user wrote the row since the window showed it, instead of writing back what it
// showed over the other user's change. Columns the save does not write back (balances and days the database
// moves by itself) are left out by position, in ascending order, the same at every take. A record never read
// from the database has none. A fingerprint rather than the texts: a catalogue takes one for every record it
// loads, and the client list loads thousands at a time. No padding: catalogue rows are compared byte for byte.
class RowAsRead
{
public:
    void Take(int row, const PGresult* result, const std::vector<int>& skipped = {});
    void Clear()
    {
        m_hash = 0;
        m_key = 0;
        m_id = 0;
        m_taken = 0;
    }
    bool Empty() const { return !m_taken; }
    // The id in column 0; 0 when none was read.
    int32_t Id() const { return m_id; }
    // Whether column 0 held this code (blanks at its end aside), for the records keyed by a code.
    bool HasKey(const char* key) const;
    bool operator==(const RowAsRead& other) const
    {
        return m_taken == other.m_taken && m_id == other.m_id && m_key == other.m_key && m_hash == other.m_hash;
    }
    bool operator!=(const RowAsRead& other) const { return !(*this == other); }

private:
    uint64_t m_hash = 0;
    uint64_t m_key = 0;
    int32_t m_id = 0;
    uint32_t m_taken = 0;
};

// The fingerprints Take gives a result's rows with no column left out, worked out on a thread of their own while
// the caller reads the rows into records: a catalogue of thousands of rows spent as long on them as on the rest
// of its reading. While one lives, Take of its result's rows with no column left out takes its figure (the one
// Take works out itself), the first such Take starting the thread. The result must outlive it.
class FingerprintsAhead
{
public:
    explicit FingerprintsAhead(const PGresult* result);
    ~FingerprintsAhead();
    FingerprintsAhead(const FingerprintsAhead&) = delete;
    FingerprintsAhead& operator=(const FingerprintsAhead&) = delete;

private:
    friend class RowAsRead;
    uint64_t Hash(int row);

    struct Work;
    const PGresult* m_result;
    std::unique_ptr<Work> m_work;
    FingerprintsAhead* m_outer;
};

// The row select reads now, taken as a record's stored row; empty when it reads none. Sent without echo: it is
// no command of the window's.
RowAsRead ReadRowAsRead(const std::string& select, const std::vector<int>& skipped = {});
// Inside a save's transaction, just before its write: raises "modified by another user" when select (the
// record's own load) reads a row other than the one the record was read from. lock first takes the row's lock
// that the write takes (sent without echo), so a save of the same row by another user that is under way is
// waited for and then seen, not written over. A record never read, or read under another id, is not checked.
void CheckRowAsRead(const RowAsRead& read, int32_t id, const std::string& lock, const std::string& select,
                    const std::vector<int>& skipped = {});
// The same for the catalogues, keyed by an id or a code (one read under another code is not checked), except that a
// row no longer stored is left to the write, whose own refusal ("... no existe") says what happened.
void CheckRowAsReadIfStored(const RowAsRead& read, int32_t id, const std::string& lock, const std::string& select,
                            const std::vector<int>& skipped = {});
void CheckRowAsReadIfStored(const RowAsRead& read, const char* key, const std::string& lock,
                            const std::string& select, const std::vector<int>& skipped = {});
// The rows of a select that answers several (a user's permissions), each taken as a record's, by the id in column
// 0. Sent without echo.
std::map<int32_t, RowAsRead> ReadRowsAsRead(const std::string& select, const std::vector<int>& skipped = {});
// Raises the refusal of CheckRowAsRead when the row read now is not the one a record was read from; a record never
// read, or a row no longer stored (now empty), is not checked. For rows checked in a batch under a lock already
// taken.
void CheckRowAsReadIfStored(const RowAsRead& read, const RowAsRead& now);
// The lock of a save of a catalogue row, for CheckRowAsRead, where the program has no function that locks the
// row itself: a lock of the transaction on the table's name and the row's key, which every save of such a row
// takes before comparing it, so that another user's save of the same row under way is waited for and then seen.
// The postings that move a catalogue row's counters take no such lock and are never waited for.
std::string SaveLockCommand(const char* table, const std::string& key);
std::string SaveLockCommand(const char* table, int32_t id);
// The update of a stored catalogue record in a transaction of its own level: the row compared as
// CheckRowAsReadIfStored compares it (key its id or code), the write, and the row the write left, which becomes the
// record's row as read once the transaction is committed, so that a second save of the same window is checked
// against it.
template <class Key, class Write>
void UpdateRowAsRead(RowAsRead& read, const Key& key, const std::string& lock, const std::string& select,
                     const std::vector<int>& skipped, Write write)
{
    BeginTransaction();
    CheckRowAsReadIfStored(read, key, lock, select, skipped);
    write();
    RowAsRead left = ReadRowAsRead(select, skipped);
    CommitTransaction();
    read = left;
}
// The same for a record whose select names where it lives (a neighbourhood in its municipality's list): compared
// where it was read, as CheckRowAsRead compares (one moved or deleted since is refused: saving it would undo the
// move), and read after the write where it is now.
template <class Write>
void UpdateMovableRowAsRead(RowAsRead& read, int32_t id, const std::string& lock, const std::string& selectAsRead,
                            const std::string& selectNow, Write write)
{
    BeginTransaction();
    CheckRowAsRead(read, id, lock, selectAsRead);
    write();
    RowAsRead left = ReadRowAsRead(selectNow);
    CommitTransaction();
    read = left;
}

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
