/*
 * Stores archive records and meta texts as rows of three SQLite tables and reads them back under
 * the guard of a digest. Write gives AtomicFile a callback that opens the temporary file as a
 * database and lets WriteAll fill it. ReadFile does the loading for both Read and Reseal, which
 * differ in whether the digest must match. The digest depends on the order of the records, so
 * callers must pass them in ascending id order, the order in which reading returns them.
 * Properties keep the order in which they were inserted.
 */
#include "VexoDatabase/NdbArchiveFile.h"

#include "VexoDevService/AtomicFile.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoDevService/StringUtil.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace vexo {

namespace {

constexpr const char* kFormat = "OxaArchive";
// Version 1 files have a digest of their records only; version 2 digests cover the meta data too.
constexpr const char* kVersion = "2";
// Accepted when reading but not written: WriteAll stores kVersion, so a version 1 file that is
// read and written again becomes version 2.
constexpr const char* kRecordsOnlyVersion = "1";

// The inserts leave out seq, so SQLite numbers the property rows as they arrive and ORDER BY seq
// restores their order. Without IF NOT EXISTS the statements fail on a file that already has these
// tables.
const char* const kCreateTables = R"(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE objects(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, slot TEXT NOT NULL,
                     ordinal INTEGER NOT NULL, class_id TEXT NOT NULL);
CREATE TABLE properties(seq INTEGER PRIMARY KEY, object INTEGER NOT NULL REFERENCES objects(id),
                        owner_class TEXT NOT NULL, name TEXT NOT NULL, kind INTEGER NOT NULL,
                        type_text TEXT NOT NULL, width INTEGER NOT NULL, bytes BLOB, integer INTEGER, text TEXT);
)";

// FNV-1a over the records in a fixed order: any change of a stored value changes the digest.
class Digest {
public:
    // Carries the state on from call to call, so splitting the same bytes over several calls gives
    // the same result. Boundaries between values therefore have to be added as lengths or counts.
    void Add(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_h = (m_h ^ p[i]) * 1099511628211ull;
    }
    void Add(std::int64_t v) { Add(&v, sizeof v); }
    void Add(const std::wstring& s)
    {
        const std::string u = StringUtil::ToString(s);
        // The length keeps neighbouring strings apart: "ab" then "c" and "a" then "bc" have the
        // same bytes but different lengths.
        Add(static_cast<std::int64_t>(u.size()));
        Add(u.data(), u.size());
    }
    std::string Hex() const
    {
        // Sixteen hex digits, padded with zeros, and the terminator.
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(m_h));
        return buf;
    }

private:
    std::uint64_t m_h = 1469598103934665603ull;
};

// Every meta entry but the digest itself goes first; a version 1 digest (meta null) has none.
std::string DigestOf(const std::map<std::string, std::string>* meta, const std::vector<NdbArchiveObject>& records)
{
    Digest d;
    if (meta) {
        // Gives the same count whether or not the digest entry is present: four entries and a
        // digest count as 5 - 1 = 4 when read, and as 4 - 0 before the digest is stored.
        d.Add(static_cast<std::int64_t>(meta->size() - meta->count("digest")));
        for (const auto& [key, value] : *meta) {
            if (key == "digest") continue;
            d.Add(StringUtil::ToWString(key));
            d.Add(StringUtil::ToWString(value));
        }
    }
    for (const auto& r : records) {
        d.Add(r.id);
        d.Add(r.parent);
        d.Add(r.slot);
        d.Add(r.ordinal);
        d.Add(r.classId.ToString());
        // The count marks where this record's properties end, so a property can't move to the next
        // record unnoticed.
        d.Add(static_cast<std::int64_t>(r.properties.size()));
        for (const auto& p : r.properties) {
            d.Add(p.ownerClass);
            d.Add(p.name);
            d.Add(p.kind);
            d.Add(p.typeText);
            d.Add(p.width);
            d.Add(static_cast<std::int64_t>(p.bytes.size()));
            d.Add(p.bytes.data(), p.bytes.size());
            d.Add(p.integer);
            d.Add(p.text);
        }
    }
    return d.Hex();
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// sqlite3_errmsg describes the latest call on the connection, so build the message before making
// another call on it.
std::wstring SqliteError(sqlite3* db, const wchar_t* what)
{
    return std::wstring(what) + L": " + StringUtil::ToWString(db ? sqlite3_errmsg(db) : "cannot open");
}

// Answers null when the SQL doesn't compile, for example because a table is missing; the reason
// stays on the connection for sqlite3_errmsg.
Stmt Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Stmt(s);
}

void BindText(sqlite3_stmt* s, int i, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once. Callers pass temporaries that are gone
    // before sqlite3_step runs.
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Gives an empty string for a NULL column. The text is fetched before its size, because
// sqlite3_column_bytes then counts the bytes of the UTF-8 form, including any embedded zero.
std::string ColumnText(sqlite3_stmt* s, int i)
{
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(s, i)))
             : std::string();
}

// Fills a new database in one pass. A failure returns without ROLLBACK, since closing the
// connection drops the open transaction.
bool WriteAll(sqlite3* db, const std::map<std::string, std::string>& meta, const std::vector<NdbArchiveObject>& records,
              std::wstring& error)
{
    if (sqlite3_exec(db, kCreateTables, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = SqliteError(db, L"cannot prepare the file");
        return false;
    }
    Stmt m = Prepare(db, "INSERT INTO meta(key, value) VALUES(?, ?)");
    Stmt o = Prepare(db, "INSERT INTO objects(id, parent, slot, ordinal, class_id) VALUES(?, ?, ?, ?, ?)");
    Stmt p = Prepare(db, "INSERT INTO properties(object, owner_class, name, kind, type_text, width, bytes, integer, text) "
                         "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!m || !o || !p) {
        error = SqliteError(db, L"cannot prepare the file");
        return false;
    }
    std::map<std::string, std::string> all = meta;
    // A caller may pass meta data that came from Read, with the old digest, format and version in
    // it; all three are replaced here. The digest is computed last so that it covers the new
    // format and version.
    all.erase("digest");
    all["format"] = kFormat;
    all["version"] = kVersion;
    all["digest"] = DigestOf(&all, records);
    for (const auto& [key, value] : all) {
        BindText(m.get(), 1, key);
        BindText(m.get(), 2, value);
        if (sqlite3_step(m.get()) != SQLITE_DONE) return error = SqliteError(db, L"cannot write"), false;
        // A statement must be reset before it can be bound again. Reset keeps the old bindings, so
        // each round binds every parameter anew.
        sqlite3_reset(m.get());
    }
    for (const auto& r : records) {
        sqlite3_bind_int64(o.get(), 1, r.id);
        sqlite3_bind_int64(o.get(), 2, r.parent);
        BindText(o.get(), 3, StringUtil::ToString(r.slot));
        sqlite3_bind_int64(o.get(), 4, r.ordinal);
        BindText(o.get(), 5, StringUtil::ToString(r.classId.ToString()));
        // A repeated record id ends here, because id is the primary key.
        if (sqlite3_step(o.get()) != SQLITE_DONE) return error = SqliteError(db, L"cannot write"), false;
        sqlite3_reset(o.get());
        for (const auto& a : r.properties) {
            sqlite3_bind_int64(p.get(), 1, r.id);
            BindText(p.get(), 2, StringUtil::ToString(a.ownerClass));
            BindText(p.get(), 3, StringUtil::ToString(a.name));
            sqlite3_bind_int(p.get(), 4, a.kind);
            BindText(p.get(), 5, StringUtil::ToString(a.typeText));
            sqlite3_bind_int(p.get(), 6, a.width);
            sqlite3_bind_blob(p.get(), 7, a.bytes.data(), static_cast<int>(a.bytes.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(p.get(), 8, a.integer);
            BindText(p.get(), 9, StringUtil::ToString(a.text));
            if (sqlite3_step(p.get()) != SQLITE_DONE) return error = SqliteError(db, L"cannot write"), false;
            sqlite3_reset(p.get());
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = SqliteError(db, L"cannot commit");
        return false;
    }
    return true;
}

} // namespace

bool NdbArchiveFile::Write(const std::string& path, const std::map<std::string, std::string>& meta,
                           const std::vector<NdbArchiveObject>& records, std::wstring& error)
{
    return AtomicFile::Write(
        path,
        [&](const std::string& temporary, std::wstring& why) {
            sqlite3* raw = nullptr;
            const int rc = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            // Takes ownership before rc is checked, since SQLite usually hands out a connection
            // even when opening fails, and that one must be closed too. The connection closes as
            // the callback returns, before AtomicFile goes on with the file.
            Db db(raw);
            // SQLite tells only that it could not open the file; the file system tells why.
            if (rc != SQLITE_OK) return false;
            return WriteAll(db.get(), meta, records, why);
        },
        error);
}

namespace {

// Loads into local containers and hands them over at the very end, so a failure leaves the
// caller's meta and records untouched. With checkDigest false the format, version and table checks
// still apply.
bool ReadFile(const std::string& path, std::map<std::string, std::string>& metaOut,
              std::vector<NdbArchiveObject>& recordsOut, std::wstring& error, bool checkDigest)
{
    const std::wstring name = StringUtil::ToWString(path);
    // Asked first because the file system can give a clearer reason than SQLite's open error.
    if (std::wstring why = AtomicFile::WhyNotReadable(path); !why.empty()) {
        error = why;
        return false;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        error = SqliteError(db.get(), L"cannot open the file");
        return false;
    }
    const std::wstring notAnArchive = name + L" is not a document file";
    std::map<std::string, std::string> meta;
    {
        Stmt m = Prepare(db.get(), "SELECT key, value FROM meta");
        // SQLite reads the file's content lazily, so a file that is no database can pass the open
        // call and fail here, as does a database without a meta table.
        if (!m) {
            error = notAnArchive;
            return false;
        }
        int step;
        while ((step = sqlite3_step(m.get())) == SQLITE_ROW) meta[ColumnText(m.get(), 0)] = ColumnText(m.get(), 1);
        // Any end other than SQLITE_DONE is a read error; without this check the rows read so far
        // would pass as the whole table.
        if (step != SQLITE_DONE) {
            error = name + L" is damaged: " + StringUtil::ToWString(sqlite3_errmsg(db.get()));
            return false;
        }
    }
    if (meta["format"] != kFormat) {
        error = notAnArchive;
        return false;
    }
    if (meta["version"] != kVersion && meta["version"] != kRecordsOnlyVersion) {
        error = name + L" has an unsupported version " + StringUtil::ToWString(meta["version"]);
        return false;
    }

    std::vector<NdbArchiveObject> records;
    // Maps a record id to its position in records. Positions stay right while the vector grows,
    // where pointers would not.
    std::map<std::int64_t, std::size_t> index;
    Stmt o = Prepare(db.get(), "SELECT id, parent, slot, ordinal, class_id FROM objects ORDER BY id");
    Stmt p = Prepare(db.get(), "SELECT object, owner_class, name, kind, type_text, width, bytes, integer, text "
                               "FROM properties ORDER BY seq");
    if (!o || !p) {
        error = name + L" is damaged: " + StringUtil::ToWString(sqlite3_errmsg(db.get()));
        return false;
    }
    int step;
    while ((step = sqlite3_step(o.get())) == SQLITE_ROW) {
        NdbArchiveObject r;
        r.id = sqlite3_column_int64(o.get(), 0);
        r.parent = sqlite3_column_int64(o.get(), 1);
        r.slot = StringUtil::ToWString(ColumnText(o.get(), 2));
        r.ordinal = sqlite3_column_int64(o.get(), 3);
        r.classId = ClassId(StringUtil::ToWString(ColumnText(o.get(), 4)));
        index[r.id] = records.size();
        records.push_back(std::move(r));
    }
    if (step != SQLITE_DONE) {
        error = name + L" is damaged: " + StringUtil::ToWString(sqlite3_errmsg(db.get()));
        return false;
    }
    while ((step = sqlite3_step(p.get())) == SQLITE_ROW) {
        auto it = index.find(sqlite3_column_int64(p.get(), 0));
        // The REFERENCES clause doesn't ensure this by itself, as SQLite by default leaves foreign
        // keys unenforced.
        if (it == index.end()) {
            error = name + L" is damaged: a property belongs to no object";
            return false;
        }
        NdbArchiveProperty a;
        a.ownerClass = StringUtil::ToWString(ColumnText(p.get(), 1));
        a.name = StringUtil::ToWString(ColumnText(p.get(), 2));
        a.kind = sqlite3_column_int(p.get(), 3);
        a.typeText = StringUtil::ToWString(ColumnText(p.get(), 4));
        a.width = sqlite3_column_int(p.get(), 5);
        // For an empty blob or NULL SQLite gives a null pointer and size 0, which makes an empty
        // range. The pointer is valid until the next step, so the bytes are copied now.
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(p.get(), 6));
        a.bytes.assign(bytes, bytes + sqlite3_column_bytes(p.get(), 6));
        a.integer = sqlite3_column_int64(p.get(), 7);
        a.text = StringUtil::ToWString(ColumnText(p.get(), 8));
        records[it->second].properties.push_back(std::move(a));
    }
    if (step != SQLITE_DONE) {
        error = name + L" is damaged: " + StringUtil::ToWString(sqlite3_errmsg(db.get()));
        return false;
    }
    if (checkDigest) {
        // A file without a digest entry fails as well: the lookup gives an empty string, which
        // never equals sixteen digits.
        const std::string digest = meta["version"] == kRecordsOnlyVersion ? DigestOf(nullptr, records) : DigestOf(&meta, records);
        if (digest != meta["digest"]) {
            error = name + L" is damaged: its content does not match its digest";
            return false;
        }
    }
    metaOut = std::move(meta);
    recordsOut = std::move(records);
    return true;
}

} // namespace

bool NdbArchiveFile::Read(const std::string& path, std::map<std::string, std::string>& meta,
                          std::vector<NdbArchiveObject>& records, std::wstring& error)
{
    return ReadFile(path, meta, records, error, true);
}

// Reads without comparing the digest, then writes everything back, which computes a new one. If
// reading fails, nothing is written and the file stays as it is.
bool NdbArchiveFile::Reseal(const std::string& path, std::wstring& error)
{
    std::map<std::string, std::string> meta;
    std::vector<NdbArchiveObject> records;
    return ReadFile(path, meta, records, error, false) && Write(path, meta, records, error);
}

} // namespace vexo
