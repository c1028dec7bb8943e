// Each rule of the stub, as SWIG builds it: bases, overloads, operators, null pointers, access,
// class constants and enumerators, data members, the module's own constants, classes without a
// constructor, and parameters SWIG renames.
#include <cstdint>

#define TALLY_LIMIT (4 * 2 + 2)
#define TALLY_RATE 0.5f
#define TALLY_NAME "tally"
#define TALLY_TWICE(x) ((x)*2)

enum Colour { Red, Green };
enum class Shade { Dark, Light };
const int kAnswer = 42;

/*!
 * @class Node
 * @brief A thing with an identity.
 */
class Node {
 public:
  /*!
   * @function{Node}
   */
  Node() {}
  virtual ~Node() {}
  /*!
   * @function{id} @type{int} @const
   */
  int id() const { return 1; }
};

/*!
 * @class Point
 * @brief Plain data.
 */
struct Point {
  double x = 0, y = 0;
  const int serial = 7;
  const Node* near = nullptr;
};

/*!
 * @class Shape
 * @brief Nothing to construct.
 */
class Shape {
 public:
  virtual ~Shape() {}
  /*!
   * @function{area} @type{double} @const
   */
  virtual double area() const = 0;
};

/*!
 * @class Registry
 * @brief Made only by itself.
 */
class Registry {
  Registry() {}

 public:
  static int count() { return 0; }
};

/*!
 * @class Counter
 * @brief Counts nodes.
 */
class Counter : public Node {
 public:
  static const int kLimit = 10;
  static constexpr double kScale = 2.5;
  /*!
   * @function{Counter}
   */
  Counter() {}
  /*!
   * @function{weigh} @type{int} @const
   * @param node what to weigh
   * @type{const Node&}
   */
  int weigh(const Node& node) const { return node.id(); }
  /*!
   * @function{size} @type{int} @const
   * @param x an int
   * @type{int}
   */
  int size(int x) const { return 1; }
  /*!
   * @function{size} @type{int} @const
   * @param x an unsigned
   * @type{unsigned}
   */
  int size(unsigned x) const { return 2; }
  /*!
   * @function{size} @type{int} @const
   * @param x a 64-bit int
   * @type{int64_t}
   */
  int size(int64_t x) const { return 3; }
  /*!
   * @function{size} @type{int} @const
   * @param x a flag
   * @type{bool}
   */
  int size(bool x) const { return 4; }
  /*!
   * @function{operator+=} @type{Counter&}
   * @param x how much
   * @type{double}
   */
  Counter& operator+=(double x) {
    total_ += x;
    return *this;
  }
  /*!
   * @function{operator()} @type{double} @const
   */
  double operator()() const { return total_; }
  /*!
   * @function{operator==} @type{bool} @const
   * @param other the other
   * @type{const Counter&}
   */
  bool operator==(const Counter& other) const { return total_ == other.total_; }
  /*!
   * @function{operator[]} @type{double} @const
   * @param i index
   * @type{int}
   */
  double operator[](int i) const { return total_; }
  /*!
   * @function{find} @type{Node*}
   * @param i which
   * @type{int}
   */
  Node* find(int i) { return i ? this : nullptr; }
  /*!
   * @function{pick} @type{int} @const
   * @param node where to start
   * @type{const Node*}
   */
  int pick(const Node* node = nullptr) const { return node ? 1 : 0; }
  /*!
   * @function{made} @type{int}
   */
  static int made() { return 3; }
  /*!
   * @function{shift} @type{int} @const
   * @param lambda a keyword in Python
   * @type{int}
   */
  int shift(int lambda) const { return lambda; }
  int step(int, int = 2) const { return 3; }
  int level() const { return 5; }
  int level() { return 5; }
  bool operator<(const Counter& other) const { return false; }
  enum class Mode { Fast, Slow };

 protected:
  /*!
   * @function{hidden} @type{void}
   */
  void hidden() {}

 private:
  double total_ = 0;

 public:
  enum Direction { Up, Down };
};
