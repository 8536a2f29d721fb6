#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <variant>

#include "platform/preferences.h"

namespace platform {

/// Preferences in one SQLite table. They are all held in memory; only Commit touches the disk.
class SqlitePreferences : public IPreferences {
 public:
  /// What a commit must survive. Waiting for the disk is the slow part.
  enum class Durability { KilledProcess, PowerLoss };

  /// A damaged file is moved aside, with a line in the log; so is one whose table is not ours, after its values have
  /// been read where they can be. Throws std::runtime_error for one that may be sound but
  /// cannot be read, since going on would overwrite it.
  explicit SqlitePreferences(std::filesystem::path file, Durability durability = Durability::PowerLoss);
  /// Commits.
  ~SqlitePreferences() override;

  bool HasKey(std::string_view key) const override { return _values.contains(key); }
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
  void SetInt(std::string_view key, int value) override { Set(key, value); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Commit() override;
  StoreFault Fault() const override { return _fault; }
  std::string DamagedCopy() const override { return _damagedCopy.string(); }

 private:
  class Database;
  using Value = std::variant<int, std::string>;

  void Read();
  bool HoldsOnlyOurTable();
  /// Sets the file aside, and keeps what can be read of it for the next commit.
  void RecoverFromForeignTable();
  void SetDamagedFileAside(std::string_view damage);
  void WriteChanges();
  /// Makes the file, whole, under another name first.
  void WriteFirstFile();
  void WriteChanges(Database& database);
  void Set(std::string_view key, Value value);
  template <class T>
  const T* Find(std::string_view key) const;

  std::filesystem::path _file;
  Durability _durability;
  std::unique_ptr<Database> _database;
  std::map<std::string, Value, std::less<>> _values;
  std::set<std::string> _changedKeys;
  StoreFault _fault = StoreFault::None;
  std::filesystem::path _damagedCopy;
};

}  // namespace platform
