/*
 * Keeps the game's preferences in a map in memory and carries the changes to an SQLite file. The
 * constructor fills the map, setting a damaged file aside or throwing when the file is locked or
 * unreadable. From then on reads and edits work on the map, and an edit also notes its key in
 * _changedKeys. Commit writes the noted keys in one transaction and forgets them once that
 * succeeds, so a failed commit can simply be repeated. The connection opens on demand and is
 * dropped after a failure.
 */
#include "platform/desktop/sqlite_preferences.h"

#include <sqlite3.h>

#include <fmt/ranges.h>

#include <stdexcept>
#include <utility>

#include "platform/desktop/files.h"
#include "platform/log.h"

namespace platform {
namespace {

// HoldsOnlyOurTable compares this text with what SQLite stored, so changing even a space makes
// existing files count as foreign. The value column has no type on purpose: a number stays a
// number and a text stays a text, where a TEXT column would hand 5 back as "5" and GetInt would
// miss it.
constexpr auto kCreateTable = "CREATE TABLE preferences(key TEXT PRIMARY KEY, value)";

// Carries the result code along with the message, since the constructor and Commit choose their
// reaction by the code.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}

  /// Our statements are sound, so a plain error means that the table is not ours.
  bool MeansDamage() const { return _code == SQLITE_CORRUPT || _code == SQLITE_NOTADB || _code == SQLITE_ERROR; }
  bool MeansLocked() const { return _code == SQLITE_BUSY || _code == SQLITE_LOCKED; }

  StoreFault Fault() const {
    // The low byte is the primary code, and an extended code adds detail above it: 517 & 0xff is
    // 5, SQLITE_BUSY.
    switch (_code & 0xff) {
      case SQLITE_READONLY:
      case SQLITE_PERM:
      case SQLITE_CANTOPEN:
      case SQLITE_AUTH:
        return StoreFault::ReadOnly;
      case SQLITE_FULL:
        return StoreFault::Full;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return StoreFault::Locked;
      default:
        return StoreFault::Failing;
    }
  }

 private:
  int _code;
};

// Must directly follow the call that gave the code, because sqlite3_errmsg describes the
// connection's latest call. A row and the end of the rows are both successes.
void Check(sqlite3* connection, int code) {
  if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
  throw SqliteError(code, sqlite3_errmsg(connection));
}

class Statement {
 public:
  Statement(sqlite3* connection, const char* sql) : _connection(connection) {
    // When this throws, the destructor does not run, but SQLite leaves the pointer null on an
    // error, so there is nothing to finalize.
    Check(connection, sqlite3_prepare_v2(connection, sql, -1, &_statement, nullptr));
  }
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  /// The text must outlive the statement.
  void Bind(int index, const std::string& text) {
    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy. The explicit size keeps a
    // text with a zero byte in it whole.
    Check(_connection, sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }
  void Bind(int index, int number) { Check(_connection, sqlite3_bind_int(_statement, index, number)); }

  /// True while there is a row to read.
  bool Step() {
    const int code = sqlite3_step(_statement);
    Check(_connection, code);
    return code == SQLITE_ROW;
  }

  bool IsInt(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_INTEGER; }
  sqlite3_int64 Int(int column) const { return sqlite3_column_int64(_statement, column); }
  std::string Text(int column) const {
    // The blob is fetched before its size, because fetching may convert the value, a number into
    // its digits for instance, and so change the size. A NULL or an empty value gives a null
    // pointer and is read as an empty text.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(_statement, column)) : std::string();
  }

 private:
  sqlite3* _connection;
  sqlite3_stmt* _statement = nullptr;
};

/// The value in the second column.
std::variant<int, std::string> ReadValue(const Statement& row, std::string_view key) {
  // SQLite integers have 64 bits. One beyond int, such as 4294967296, becomes the text
  // "4294967296": GetString finds it and GetInt gives its fallback. Values of other types, such as
  // 1.5, are read as text too.
  if (!row.IsInt(1)) return row.Text(1);
  const sqlite3_int64 number = row.Int(1);
  if (std::in_range<int>(number)) return static_cast<int>(number);
  // Cut down to 32 bits it would pass for some other number, such as 0.
  Log::Warning("The preference {} holds {}, which is too large a number, and is read as a text.", key, number);
  return std::to_string(number);
}

}  // namespace

/// An open connection. Closing it rolls back an unfinished transaction.
class SqlitePreferences::Database {
 public:
  Database(const std::filesystem::path& file, Durability durability) {
    sqlite3* opened = nullptr;
    const int code = sqlite3_open(file.c_str(), &opened);
    // SQLite usually gives a handle even when opening fails. It is owned before the check, so it
    // is closed if the check throws, and the message can still be read from it.
    _connection.reset(opened);
    Check(opened, code);
    // FULL waits until the disk has the data. OFF hands it to the system and goes on, which
    // outlasts the process but not a power cut.
    Run(durability == Durability::PowerLoss ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
  }

  // The statement must be gone before this object is: sqlite3_close refuses to close a connection
  // that still has statements.
  Statement Prepare(const char* sql) { return {_connection.get(), sql}; }

  // For statements that return no rows, which a single step runs to the end. The arguments fill
  // the question marks in order, and SQLite counts those from 1.
  template <class... Arguments>
  void Run(const char* sql, const Arguments&... arguments) {
    Statement statement = Prepare(sql);
    [[maybe_unused]] int index = 0;
    (statement.Bind(++index, arguments), ...);
    statement.Step();
  }

  // The first column of the first row as text, so a count of none is "0". Empty when there is no
  // row.
  std::string Ask(const char* sql) {
    Statement statement = Prepare(sql);
    return statement.Step() ? statement.Text(0) : std::string();
  }

 private:
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> _connection{nullptr, sqlite3_close};
};

SqlitePreferences::SqlitePreferences(std::filesystem::path file, Durability durability)
    : _file(std::move(file)), _durability(durability) {
  try {
    // With no file yet the map stays empty, and nothing is created until a commit has something to
    // write.
    if (std::filesystem::exists(_file)) Read();
  } catch (const SqliteError& error) {
    if (error.MeansLocked()) {
      throw std::runtime_error(fmt::format(
          "Another program holds the preferences in the data folder {} locked ({}). Close that program and start the "
          "game again, or give the game another folder with --data-dir.",
          _file.parent_path().string(), error.what()));
    }
    if (!error.MeansDamage()) {
      throw std::runtime_error(fmt::format("The preferences in {} cannot be read: {}", _file.string(), error.what()));
    }
    SetDamagedFileAside(error.what());
  }
}

// The result is dropped here, so a caller that must know whether the last changes were saved has
// to call Commit first.
SqlitePreferences::~SqlitePreferences() { SqlitePreferences::Commit(); }

void SqlitePreferences::Read() {
  _database = std::make_unique<Database>(_file, _durability);
  // The argument stops the check at the first problem, as one is enough to give up the file.
  if (_database->Ask("PRAGMA integrity_check(1)") != "ok") throw SqliteError(SQLITE_CORRUPT, "its pages do not add up");
  // The game makes its first file whole under another name (WriteFirstFile), so one with no table, such as an empty
  // file, has lost what it held.
  if (_database->Ask("SELECT count(*) FROM sqlite_master") == "0")
    throw SqliteError(SQLITE_CORRUPT, "it holds nothing");
  if (!HoldsOnlyOurTable()) return RecoverFromForeignTable();

  Statement rows = _database->Prepare("SELECT key, value FROM preferences");
  while (rows.Step()) {
    std::string key = rows.Text(0);
    _values[key] = ReadValue(rows, key);
  }
}

// Compares everything in the schema with what kCreateTable alone produces.
bool SqlitePreferences::HoldsOnlyOurTable() {
  // The key's uniqueness is what makes a write replace a value rather than add another, and a trigger or a view
  // could make a write do anything.
  Statement objects = _database->Prepare("SELECT type, name, sql FROM sqlite_master ORDER BY name");
  std::vector<std::string> found;
  while (objects.Step()) found.push_back(fmt::format("{} {} {}", objects.Text(0), objects.Text(1), objects.Text(2)));
  // "preferences" sorts before "sqlite_...". SQLite makes the index itself for the TEXT primary
  // key and stores no SQL for it, hence the empty text after the last space.
  return found == std::vector<std::string>{fmt::format("table preferences {}", kCreateTable),
                                           "index sqlite_autoindex_preferences_1 "};
}

void SqlitePreferences::RecoverFromForeignTable() {
  // Collected apart from _values, which SetDamagedFileAside clears.
  std::map<std::string, Value, std::less<>> recovered;
  std::set<std::string> repeated;
  // The statement lives inside this block so that it is finalized before SetDamagedFileAside
  // closes the connection.
  try {
    // Later rows were written later, so of a key that stands twice the last is kept.
    Statement rows = _database->Prepare("SELECT key, value FROM preferences ORDER BY rowid");
    while (rows.Step()) {
      std::string key = rows.Text(0);
      if (recovered.contains(key)) repeated.insert(key);
      recovered[key] = ReadValue(rows, key);
    }
  } catch (const SqliteError& error) {
    Log::Warning("No preference can be taken from {}: {}", _file.string(), error.what());
    // All or nothing: an error halfway also drops the rows read before it.
    recovered.clear();
  }
  SetDamagedFileAside("its table is not the one that the game makes");
  if (!repeated.empty())
    Log::Warning("Of each key that it holds twice, the last value is taken: {}", fmt::join(repeated, ", "));
  if (!recovered.empty()) Log::Info("{} preferences are taken from it into a new file.", recovered.size());
  _values = std::move(recovered);
  // The new file does not exist yet. Marking all the keys as changed makes the next commit write
  // them there.
  for (const auto& [key, value] : _values) _changedKeys.insert(key);
}

void SqlitePreferences::SetDamagedFileAside(std::string_view damage) {
  // Closed before the move, so no connection is left on the renamed file. With no connection and
  // no file, the next commit takes the way of WriteFirstFile.
  _database.reset();
  _values.clear();
  _damagedCopy = MoveAside(_file);
  const std::string journal = _file.string() + "-journal";
  // SQLite finds a rollback journal by the database's name. It moves along so that it still
  // belongs to the copy and is not applied to the new file.
  if (std::filesystem::exists(journal)) std::filesystem::rename(journal, _damagedCopy.string() + "-journal");
  Log::Warning("The preferences in {} are damaged ({}). The file is kept as {}, and the game starts with a new one.",
               _file.string(), damage, _damagedCopy.filename().string());
}

template <class T>
const T* SqlitePreferences::Find(std::string_view key) const {
  const auto found = _values.find(key);
  // Null both for a missing key and for a value of the other type. Nothing is converted: GetInt on
  // a stored text "12" gives the fallback, though HasKey is true.
  return found == _values.end() ? nullptr : std::get_if<T>(&found->second);
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view fallback) const {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

int SqlitePreferences::GetInt(std::string_view key, int fallback) const {
  const auto* value = Find<int>(key);
  return value ? *value : fallback;
}

void SqlitePreferences::Set(std::string_view key, Value value) {
  // A new entry starts as the int 0. Without the test of `added`, setting a new key to 0 would
  // look like no change and never be saved.
  const auto [entry, added] = _values.try_emplace(std::string(key));
  if (!added && entry->second == value) return;
  entry->second = std::move(value);
  _changedKeys.insert(entry->first);
}

void SqlitePreferences::DeleteKey(std::string_view key) {
  // The key is now in _changedKeys but not in _values, which WriteChanges takes as an order to
  // delete the row.
  if (_values.erase(std::string(key)) > 0) _changedKeys.emplace(key);
}

void SqlitePreferences::DeleteAll() {
  // The keys must be noted before the map is cleared, or their rows would stay in the file.
  for (const auto& [key, value] : _values) _changedKeys.insert(key);
  _values.clear();
}

bool SqlitePreferences::Commit() {
  if (_changedKeys.empty()) return true;
  try {
    WriteChanges();
  } catch (const SqliteError& error) {
    // Closing rolls back the half-done transaction, so the next try can begin a new one.
    // _changedKeys is kept, and that try writes all of it again.
    _database.reset();
    // The next frame tries again: one line for each spell of failures is enough.
    if (_fault == StoreFault::None)
      Log::Error("The preferences could not be saved to {}: {}", _file.string(), error.what());
    _fault = error.Fault();
    return false;
  }
  if (_fault != StoreFault::None) Log::Info("The preferences are being saved again.");
  _fault = StoreFault::None;
  _changedKeys.clear();
  return true;
}

void SqlitePreferences::WriteChanges() {
  std::error_code unknown;  // Such as a folder that may not be looked into: the database then says why.
  // A first file is made only when the file is surely absent. If looking for it fails, the code
  // goes on to open it, and the error comes from SQLite.
  if (!_database && !std::filesystem::exists(_file, unknown) && !unknown) return WriteFirstFile();
  if (!_database) _database = std::make_unique<Database>(_file, _durability);
  WriteChanges(*_database);
}

// A process killed during this commit leaves the draft, never an empty file under the store's name.
void SqlitePreferences::WriteFirstFile() {
  const std::filesystem::path draft = _file.string() + ".new";
  std::error_code ignored;
  // A killed run may have left both behind. An old journal could be rolled back into the new
  // draft, and an old draft would bring its own rows.
  std::filesystem::remove(draft.string() + "-journal", ignored);
  std::filesystem::remove(draft, ignored);
  {
    // The block closes the draft before it is renamed. _database stays null, so the next commit
    // opens the file under its real name.
    Database database(draft, _durability);
    WriteChanges(database);
  }
  std::error_code error;
  std::filesystem::rename(draft, _file, error);
  // Thrown as an SqliteError so that Commit treats it like a failed write: the changes are kept
  // and the fault is Failing.
  if (error) throw SqliteError(SQLITE_IOERR, fmt::format("{} cannot be renamed: {}", draft.string(), error.message()));
  // The new name is an entry in the folder, which has to reach the disk as well. A bare file name
  // has no parent, so the current folder is meant.
  if (_durability == Durability::PowerLoss) SyncFolder(_file.parent_path().empty() ? "." : _file.parent_path());
}

void SqlitePreferences::WriteChanges(Database& database) {
  // Takes the write lock at once, so another program's lock shows here, before anything is
  // changed.
  database.Run("BEGIN IMMEDIATE");
  if (database.Ask("SELECT count(*) FROM sqlite_master") == "0") database.Run(kCreateTable);
  // With a and b changed and only a in _values, a is inserted or replaced and b is deleted.
  for (const std::string& key : _changedKeys) {
    const auto replace = [&](const auto& value) {
      database.Run("INSERT OR REPLACE INTO preferences(key, value) VALUES (?, ?)", key, value);
    };
    if (const auto found = _values.find(key); found != _values.end()) {
      std::visit(replace, found->second);
    } else {
      database.Run("DELETE FROM preferences WHERE key = ?", key);
    }
  }
  database.Run("COMMIT");
}

}  // namespace platform
