#pragma once

#include "register/visitprints.h"
#include "reports/forms/filledform.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace registry {

// A register that cannot be read or written. The file is left as it was.
class RegisterError : public std::runtime_error {
public:
    enum class Kind {
        NotARegister, // the file is something else
        Damaged,      // its pages do not read
        Newer,        // made by a newer version of the program
        Busy,         // held by another program for too long
        NoFolder,     // its folder is missing and cannot be made
        ReadOnly,     // the file or its folder may not be written
        Full,         // the disk is full
        Unfinished,   // a program stopped while writing it, and its write cannot be undone from here
        Io,           // the file cannot be opened
        DiskFault,    // reading or writing the disk failed
    };
    RegisterError(Kind kind, const std::string& message) : std::runtime_error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Where a record's form went: a file, its kind ("pdf", "rtf", "csv", "cells", "adx", ...) and when.
struct ExportEntry {
    std::string path;
    std::string kind;
    std::string at; // ISO 8601 with the offset from UTC
    bool operator==(const ExportEntry&) const = default;
};

// The database a form was made from.
struct DatabaseRef {
    std::string host;
    int port = 0;
    std::string name;
    bool operator==(const DatabaseRef&) const = default;
};

// A form as it was made and handed in. Texts are UTF-8.
struct Record {
    std::int64_t id = 0;
    reports::forms::FilledForm filled; // the form, period, choices, institution and every cell as printed
    DatabaseRef database;
    std::string programVersion;
    std::string madeAt; // ISO 8601 with the offset from UTC, "2026-12-15T18:46:34+01:00"
    std::string madeBy; // the system user
    std::string account; // the account of the run as JSON; empty when none was kept
    FormVisits visits;   // the visits the run read; empty in a listing
    std::size_t visitCount = 0;
    std::vector<ExportEntry> exports;
};

// The register of forms made: one SQLite file of the program's own. Several programs may use one
// file at once; each write is one transaction, and a program waits its turn for up to `busyWait`.
// Records are never changed once written, except that exports are added to them.
class FormRegister {
public:
    enum class Access {
        Read,  // a missing file reads as an empty register and is not made
        Write, // a missing file (and its folder) is made
    };

    // Throws RegisterError when the file is not a register of this program, is damaged or is of a
    // newer version; nothing is written to such a file.
    // A write that a program stopped part-way left in the file (its journal beside it) is undone
    // first, also by a reader: a reader then opens the file for writing.
    FormRegister(const std::filesystem::path& file, Access access);
    ~FormRegister();
    FormRegister(const FormRegister&) = delete;
    FormRegister& operator=(const FormRegister&) = delete;

    // Adds the record (its id is ignored) and returns its id. Throws RegisterError.
    std::int64_t add(const Record& record);
    // Adds the records in one write, all or none, and returns their ids in order. Throws
    // RegisterError.
    std::vector<std::int64_t> addAll(std::span<const Record> records);
    // Throws RegisterError; nothing happens for an id the register does not hold.
    void addExport(std::int64_t id, const ExportEntry& entry);

    // Every record without its visits, newest first. Throws RegisterError.
    std::vector<Record> list() const;
    // The record with its visits; none for an id the register does not hold. Throws RegisterError.
    std::optional<Record> record(std::int64_t id) const;

    const std::filesystem::path& file() const { return m_file; }

    // The register's format version; a file of a higher one is refused.
    static constexpr int Version = 1;

private:
    bool hasJournal() const;
    void exec(const char* sql) const;
    [[noreturn]] void fail(const std::string& what) const;
    void check();
    void create();
    Record readRow(void* statement, bool withVisits) const;
    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
};

// The text of a settlement choice in a record, "grad", "selo" or "gradselo", and back.
std::string settlementName(data::Settlement settlement);
std::optional<data::Settlement> settlementNamed(std::string_view name);

} // namespace registry
