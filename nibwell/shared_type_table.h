// The storage of a record's type table. Every record owns its tables as values, but the
// records read from one header would otherwise each hold a copy of the same tables: a reader
// lets the records it builds share its tables, and the first change through a table accessor
// gives the changed object a copy of its own. Copying an object copies its tables, since a
// reference that an accessor handed out earlier must only ever reach its own object's table.
#ifndef NIBWELL_SHARED_TYPE_TABLE_H_
#define NIBWELL_SHARED_TYPE_TABLE_H_

#include <map>
#include <memory>
#include <string>

class SharedTypeTable {
 public:
  using Table = std::map<std::string, std::string>;

  SharedTypeTable() = default;
  explicit SharedTypeTable(const Table& table) : table_(std::make_shared<Table>(table)) {}
  SharedTypeTable(const SharedTypeTable& other) : SharedTypeTable(other.get()) {}
  SharedTypeTable(SharedTypeTable&& other) noexcept = default;
  // Assignment changes the object's own table in place, as assigning a map would, so that a
  // reference handed out earlier stays valid.
  SharedTypeTable& operator=(const SharedTypeTable& other) {
    if (this != &other) assign(other.get());
    return *this;
  }
  SharedTypeTable& operator=(SharedTypeTable&& other) {
    if (table_.use_count() == 1) {
      assign(other.get());
    } else {
      table_ = std::move(other.table_);
    }
    return *this;
  }

  // A table that shares `other`'s entries until either is changed.
  static SharedTypeTable sharing(const SharedTypeTable& other) {
    SharedTypeTable shared;
    shared.table_ = other.table_;
    return shared;
  }

  const Table& get() const {
    static const Table empty;
    return table_ ? *table_ : empty;
  }

  // The object's own table, to change: copied first when it is shared.
  Table& own() {
    if (!table_ || table_.use_count() > 1) table_ = std::make_shared<Table>(get());
    return *table_;
  }

  bool operator==(const SharedTypeTable& other) const { return get() == other.get(); }

 private:
  // Only an object's unshared table can have references to it outside: the table accessors
  // make it unshared before they hand one out.
  void assign(const Table& table) {
    if (table_.use_count() == 1) {
      *table_ = table;
    } else {
      table_ = std::make_shared<Table>(table);
    }
  }

  std::shared_ptr<Table> table_;
};

#endif  // NIBWELL_SHARED_TYPE_TABLE_H_
