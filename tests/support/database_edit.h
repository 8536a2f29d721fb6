#pragma once

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <filesystem>

/// Runs statements on a database file as another program would. For test programs that link SQLite.
inline void EditDatabase(const std::filesystem::path& file, const char* sql) {
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  char* error = nullptr;
  sqlite3_exec(database, sql, nullptr, nullptr, &error);
  EXPECT_EQ(error, nullptr) << error;
  sqlite3_free(error);
  sqlite3_close(database);
}
