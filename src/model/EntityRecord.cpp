// Shared entity record steps.
#include "model/EntityRecord.h"
#include <atomic>
#include <cstring>
#include <functional>
#include <string_view>
#include <system_error>
#include <thread>

void SetDateField(cFecha& field, const cFecha& value, unsigned char& modified)
{
    if (!field.IsValid() || !value.IsValid() || field.Anio != value.Anio || field.Mes != value.Mes ||
        field.Dia != value.Dia) {
        field.CopyFrom(value);
        modified = 1;
    }
}

void ReadDateColumn(cFecha& field, int row, int column) { field.Parse(ResultValue(row, column)); }

int32_t InsertedId(const PGresult* result)
{
    if (PQntuples(result) == 0 || ResultValue(0, 0, result)[0] == '\0')
        throw ZelvoError(Latin1("La base de datos no devolvió el identificador del registro"));
    return ResultInt(0, 0, result);
}

int32_t InsertRecord(const std::string& command, Echo echo)
{
    BeginTransaction();
    int32_t id = InsertedId(RunCommand(command, echo));
    SetSessionResult(nullptr);
    CommitTransaction();
    return id;
}

void WriteRecord(const std::string& command, Echo echo)
{
    BeginTransaction();
    RunCommand(command, echo);
    SetSessionResult(nullptr);
    CommitTransaction();
}

std::string NextNumberText(const std::string& command, Echo echo)
{
    RunCommand(command, echo);
    if (ResultRows() == 0) throw ZelvoError(Latin1("La base de datos no devolvió el número siguiente"));
    std::string value = ResultValue(0, 0);
    SetSessionResult(nullptr);
    return value;
}

int32_t NextNumber(const std::string& command, Echo echo)
{
    return static_cast<int32_t>(std::strtol(NextNumberText(command, echo).c_str(), nullptr, 10));
}

namespace {
// A code as a key: the blanks a character column pads it with at its end are not part of it.
uint64_t KeyHash(std::string_view key)
{
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    return std::hash<std::string_view>()(key);
}

// The fingerprint of one cell's text, eight bytes at a step: a catalogue's load takes one for each of hundreds
// of thousands of cells, mostly short ones, where a call to the library's string hash costs more than the text.
uint64_t CellHash(const char* text, size_t length)
{
    uint64_t h = length * 0x9e3779b97f4a7c15ULL;
    const auto mix = [&h](uint64_t word) {
        h = (h ^ word) * 0xff51afd7ed558ccdULL;
        h ^= h >> 32;
    };
    for (; length >= 8; text += 8, length -= 8) {
        uint64_t word;
        std::memcpy(&word, text, 8);
        mix(word);
    }
    uint64_t rest = 0;
    std::memcpy(&rest, text, length);
    mix(rest);
    return h;
}
} // namespace

bool RowAsRead::HasKey(const char* key) const { return m_taken && m_key == KeyHash(key ? key : ""); }

namespace {
uint64_t RowHash(int row, const PGresult* result, const std::vector<int>& skipped)
{
    const int columns = PQnfields(result);
    uint64_t h = static_cast<uint64_t>(columns);
    auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    auto skip = skipped.begin();
    for (int c = 0; c < columns; ++c) {
        while (skip != skipped.end() && *skip < c) ++skip;
        if (skip != skipped.end() && *skip == c) continue;
        // A NULL and an empty text differ; only an empty cell can be NULL.
        const size_t length = static_cast<size_t>(PQgetlength(result, row, c));
        mix(length == 0 && PQgetisnull(result, row, c) ? 0x6e756c6cULL : CellHash(PQgetvalue(result, row, c), length));
    }
    return h;
}

// Only the thread that reads the rows takes from it.
FingerprintsAhead* gAhead = nullptr;
} // namespace

struct FingerprintsAhead::Work
{
    std::vector<uint64_t> hashes;
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    std::thread thread;
};

FingerprintsAhead::FingerprintsAhead(const PGresult* result) : m_result(result), m_outer(gAhead) { gAhead = this; }

FingerprintsAhead::~FingerprintsAhead()
{
    gAhead = m_outer;
    if (!m_work || !m_work->thread.joinable()) return;
    m_work->stop = true;
    m_work->thread.join();
}

uint64_t FingerprintsAhead::Hash(int row)
{
    // Started by the first row taken, so the rows of records that keep no fingerprint cost nothing.
    if (!m_work) {
        m_work = std::make_unique<Work>();
        Work& w = *m_work;
        const int rows = PQntuples(m_result);
        w.hashes.resize(static_cast<size_t>(rows));
        try {
            w.thread = std::thread([&w, rows, result = m_result] {
                const std::vector<int> none;
                for (int r = 0; r < rows && !w.stop.load(std::memory_order_relaxed); ++r) {
                    w.hashes[static_cast<size_t>(r)] = RowHash(r, result, none);
                    w.done.store(r + 1, std::memory_order_release);
                }
            });
        } catch (const std::system_error&) {
        }
    }
    // Without a thread of their own (none could be started) the rows are worked out here.
    if (!m_work->thread.joinable()) return RowHash(row, m_result, {});
    while (m_work->done.load(std::memory_order_acquire) <= row) std::this_thread::yield();
    return m_work->hashes[static_cast<size_t>(row)];
}

void RowAsRead::Take(int row, const PGresult* result, const std::vector<int>& skipped)
{
    Clear();
    if (!result || row < 0 || row >= PQntuples(result)) return;
    m_hash = gAhead && gAhead->m_result == result && skipped.empty() ? gAhead->Hash(row) : RowHash(row, result, skipped);
    m_key = KeyHash(std::string_view(PQgetvalue(result, row, 0), static_cast<size_t>(PQgetlength(result, row, 0))));
    m_id = ResultInt(row, 0, result);
    m_taken = 1;
}

RowAsRead ReadRowAsRead(const std::string& select, const std::vector<int>& skipped)
{
    RowAsRead row;
    row.Take(0, RunCommand(select, Echo::None), skipped);
    SetSessionResult(nullptr);
    return row;
}

namespace {
void RaiseModifiedByAnother()
{
    Raise(Latin1("El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo"));
}

// The row as stored now, under the lock of its save.
RowAsRead ReadUnderLock(const std::string& lock, const std::string& select, const std::vector<int>& skipped)
{
    // Read committed: without the lock another save could commit between this read and the write.
    RunCommand(lock, Echo::None);
    SetSessionResult(nullptr);
    return ReadRowAsRead(select, skipped);
}
} // namespace

void CheckRowAsRead(const RowAsRead& read, int32_t id, const std::string& lock, const std::string& select,
                    const std::vector<int>& skipped)
{
    if (read.Empty() || read.Id() != id) return;
    if (ReadUnderLock(lock, select, skipped) != read) RaiseModifiedByAnother();
}

void CheckRowAsReadIfStored(const RowAsRead& read, int32_t id, const std::string& lock, const std::string& select,
                            const std::vector<int>& skipped)
{
    if (read.Empty() || read.Id() != id) return;
    CheckRowAsReadIfStored(read, ReadUnderLock(lock, select, skipped));
}

void CheckRowAsReadIfStored(const RowAsRead& read, const char* key, const std::string& lock,
                            const std::string& select, const std::vector<int>& skipped)
{
    if (!read.HasKey(key)) return;
    CheckRowAsReadIfStored(read, ReadUnderLock(lock, select, skipped));
}

void CheckRowAsReadIfStored(const RowAsRead& read, const RowAsRead& now)
{
    if (!read.Empty() && !now.Empty() && now != read) RaiseModifiedByAnother();
}

std::map<int32_t, RowAsRead> ReadRowsAsRead(const std::string& select, const std::vector<int>& skipped)
{
    std::map<int32_t, RowAsRead> rows;
    const PGresult* result = RunCommand(select, Echo::None);
    for (int r = 0; r < PQntuples(result); ++r) {
        RowAsRead row;
        row.Take(r, result, skipped);
        rows[row.Id()] = row;
    }
    SetSessionResult(nullptr);
    return rows;
}

std::string SaveLockCommand(const char* table, const std::string& key)
{
    std::string_view code(key);
    while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
    return FormatCommand("select pg_advisory_xact_lock(hashtext('%s'), hashtext('%s'));", table, std::string(code));
}

std::string SaveLockCommand(const char* table, int32_t id) { return SaveLockCommand(table, std::to_string(id)); }
