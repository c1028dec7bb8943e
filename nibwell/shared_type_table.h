// The storage of a record's type table. Every record owns its tables as values, but the records
// read from one header would otherwise each hold copies of the same tables, and every copy of a
// record that an accessor hands out would copy them again. So copies share one table until one
// of them is changed through a table accessor, which first gives that object a table of its own.
// Once an accessor has handed out a reference, the object's table is never shared again: its
// copies get tables of their own, and assigning to the object changes its table in place, as
// assigning a map would, so that the reference only ever reaches this object's table.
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
  SharedTypeTable(const SharedTypeTable& other) : table_(other.shareable()) {}
  SharedTypeTable(SharedTypeTable&& other) noexcept = default;

  SharedTypeTable& operator=(const SharedTypeTable& other) {
    if (this == &other) return *this;
    if (exposed_ && table_) {
      *table_ = other.get();
    } else {
      table_ = other.shareable();
    }
    return *this;
  }
  SharedTypeTable& operator=(SharedTypeTable&& other) {
    if (exposed_ && table_) {
      *table_ = other.get();
    } else {
      table_ = std::move(other.table_);
      exposed_ = other.exposed_;
    }
    return *this;
  }

  const Table& get() const {
    static const Table empty;
    return table_ ? *table_ : empty;
  }

  // The object's own table, to change and to hand out: copied first when it is shared.
  Table& own() {
    if (!table_ || table_.use_count() > 1) table_ = std::make_shared<Table>(get());
    exposed_ = true;
    return *table_;
  }

  bool operator==(const SharedTypeTable& other) const { return get() == other.get(); }

 private:
  // What a copy of this table holds: the same table, unless a reference to it is out.
  std::shared_ptr<Table> shareable() const {
    return exposed_ ? std::make_shared<Table>(get()) : table_;
  }

  std::shared_ptr<Table> table_;
  bool exposed_ = false;
};

#endif  // NIBWELL_SHARED_TYPE_TABLE_H_
