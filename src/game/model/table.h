#pragma once

#include "game/core/prelude.h"
#include "game/model/collections.h"

namespace game {

/// Reads a list of records in which a null is a mistake.
template <class Row>
void ReadRows(Fields& fields, std::string_view name, SharedList<Row>& rows) {
  fields(name, rows);
  if (std::find(rows.begin(), rows.end(), nullptr) != rows.end()) fields.Source()[name].Expected("a list without null");
}

/// A table that is one list of rows.
template <class Row>
struct RowTable {
  SharedList<Row> List;

  void Describe(Fields& fields) { ReadRows(fields, "List", List); }
};

/// The table, read once and shared for the run. Throws ContentError when it is missing or holds a mistake.
template <class Table>
const Table& RequireTable(std::string_view name) {
  const auto table = Content::LoadTable<Table>(name);
  if (!table) throw ContentError(fmt::format("tables/{}: expected a file", name));
  return *table;
}

[[noreturn]] inline void FailListedTwice(std::string_view table, std::string_view key) {
  throw ContentError(fmt::format("tables/{}: expected \"{}\" only once", table, key));
}

}  // namespace game
