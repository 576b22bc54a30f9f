// A report of a past day taken twice, before and after later events, and compared row by row: each row named by
// its key columns, the columns its rules read as they are now left out.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "support/DbFixture.h"

struct PastDateReport
{
    const char* name;
    std::string sql;
    std::set<size_t> key;   // the columns that name a row (a repeated key is told apart by its place)
    std::set<size_t> asNow; // columns the rules read as they are today
    bool grows = false;     // a log: later entries come after the ones it had
};

// What happens after the day, through the functions the windows call.
struct PastDateEvent
{
    const char* what;
    const char* sql;
};

// A report's rows by their key; the n-th row of a repeated key gets "#n".
inline std::map<std::string, std::vector<std::string>> KeyedRows(const std::vector<std::vector<std::string>>& rows,
                                                                 const std::set<size_t>& key)
{
    std::map<std::string, std::vector<std::string>> out;
    std::map<std::string, int> seen;
    for (const std::vector<std::string>& row : rows) {
        std::string k;
        for (size_t c : key) k += (k.empty() ? "" : "|") + (c < row.size() ? row[c] : std::string());
        out[k + "#" + std::to_string(++seen[k])] = row;
    }
    return out;
}

// Every row as it was, none gone and none new (a log may grow), but for the columns read as now.
inline void ExpectRowsAsBefore(const PastDateReport& r, const std::map<std::string, std::vector<std::string>>& before,
                               const std::map<std::string, std::vector<std::string>>& after)
{
    for (const auto& [key, row] : before) {
        const auto it = after.find(key);
        if (it == after.end()) {
            ADD_FAILURE() << r.name << " " << key << ": the row is gone";
            continue;
        }
        for (size_t c = 0; c < row.size(); ++c)
            if (!r.asNow.count(c) && (c >= it->second.size() || it->second[c] != row[c]))
                ADD_FAILURE() << r.name << " " << key << " column " << c << ": " << row[c] << " -> "
                              << (c < it->second.size() ? it->second[c] : "(none)");
    }
    if (r.grows) return;
    for (const auto& [key, row] : after)
        if (!before.count(key)) ADD_FAILURE() << r.name << " " << key << ": a new row";
}

// A data test that takes reports as the superuser, on one connection kept for the whole test.
class PastDateReportsFixture : public DbTest
{
protected:

    using Taken = std::vector<std::map<std::string, std::vector<std::string>>>;

    std::map<std::string, std::vector<std::string>> Keyed(const PastDateReport& r) const
    {
        return KeyedRows(AdminRows(r.sql), r.key);
    }

    template <class Reports> Taken TakeReports(const Reports& reports) const
    {
        Taken out;
        for (const PastDateReport& r : reports) out.push_back(Keyed(r));
        return out;
    }

    // A report that had no rows before the events would guard nothing.
    template <class Reports>
    void ExpectRowsIn(const Reports& reports, const Taken& taken, std::initializer_list<const char*> names) const
    {
        for (const char* name : names) {
            size_t i = 0;
            for (const PastDateReport& r : reports) {
                if (std::string(r.name) == name) {
                    EXPECT_FALSE(taken[i].empty()) << name;
                }
                ++i;
            }
        }
    }

    // The events in turn; the caller stops on the first failure.
    template <class Events> void Apply(const Events& events) const
    {
        for (const PastDateEvent& e : events) {
            SCOPED_TRACE(e.what);
            AdminExec(e.sql);
            if (::testing::Test::HasFailure()) return;
        }
    }

    template <class Reports> void ExpectReportsAsBefore(const Reports& reports, const Taken& before) const
    {
        size_t i = 0;
        for (const PastDateReport& r : reports) ExpectRowsAsBefore(r, before[i++], Keyed(r));
    }
};

// The tables taken and compared as PastDateReportsFixture does, for a data test of another base.
template <class Base> class KeptTablesTest : public Base
{
protected:
    using Taken = std::vector<std::map<std::string, std::vector<std::string>>>;

    // Every column of each table (names of static storage) row by row under its primary key, the whole row where
    // it has none, but the columns every save stamps (`stamped`, by table); then the sequences.
    static std::vector<PastDateReport> TableColumns(std::initializer_list<const char*> tables,
                                                    const std::map<std::string, std::vector<std::string>>& stamped = {})
    {
        std::vector<PastDateReport> out;
        for (const char* table : tables) {
            std::string minus;
            const auto left = stamped.find(table);
            if (left != stamped.end())
                for (const std::string& column : left->second) minus += " - '" + column + "'";
            out.push_back({table,
                           "SELECT coalesce((SELECT string_agg(to_jsonb(t) ->> a.attname, '|' ORDER BY a.attnum) "
                           "FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY "
                           "(i.indkey) WHERE i.indrelid = '" + std::string(table) + "'::regclass AND i.indisprimary), "
                           "to_jsonb(t)::text), j.key, j.value FROM " + table + " t, jsonb_each_text(to_jsonb(t)" +
                               minus + ") j",
                           {0, 1},
                           {}});
        }
        out.push_back({"sequences", "SELECT schemaname || '.' || sequencename, last_value FROM pg_sequences", {0}, {}});
        return out;
    }

    template <class Reports> Taken TakeReports(const Reports& reports) const
    {
        Taken out;
        for (const PastDateReport& r : reports) out.push_back(KeyedRows(this->AdminRows(r.sql), r.key));
        return out;
    }

    template <class Reports> void ExpectReportsAsBefore(const Reports& reports, const Taken& before) const
    {
        size_t i = 0;
        for (const PastDateReport& r : reports)
            ExpectRowsAsBefore(r, before[i++], KeyedRows(this->AdminRows(r.sql), r.key));
    }
};
