// A library written in namespaces, as real ones are, with undocumented code between them.
#include <string>

struct Plain {
  int f() { return 1; }
};
inline const char* braces() { return "}{'}'"; }  // braces in literals and comments: } {

/*!
 * @function{outside} @type{int}
 * @brief Outside all namespaces.
 */
inline int outside() { return 0; }

namespace acme {
namespace linalg {
/*!
 * @class Vector2
 * @brief A vector in the plane.
 * @note Both coordinates are kept as given.
 */
class Vector2 {
 public:
  /*!
   * @function{Vector2}
   * @brief Makes a vector.
   * @param x the x coordinate
   * @type{double}
   */
  explicit Vector2(double x) : x_(x) {}

  /*!
   * @function{length} @type{double} @const
   * @brief Its length.
   */
  double length() const { return x_ < 0 ? -x_ : x_; }

 private:
  double x_;
};

/*!
 * @function{dot} @type{double}
 * @brief The dot product.
 * @param a the first vector
 * @type{const Vector2&}
 * @param b the second vector
 * @type{const Vector2&}
 */
inline double dot(const Vector2& a, const Vector2& b) { return a.length() * b.length(); }
}  // namespace linalg

namespace {
inline int hidden() { return 2; }
}  // namespace

extern "C" {
/*!
 * @function{checksum} @type{int}
 * @brief A checksum, callable from C.
 */
inline int checksum() { return 3; }
}

/*!
 * @function{dot} @type{int}
 * @brief Dot of two whole numbers: no overload of linalg's dot, being in another namespace.
 * @param a the first
 * @type{int}
 * @param b the second
 * @type{int}
 */
inline int dot(int a, int b) { return a * b; }
}  // namespace acme

// clang-format off
namespace acme::io
{
// clang-format on
/*!
 * @function{load} @type{int}
 * @brief Loads nothing.
 */
inline int load() { return 4; }
}  // namespace acme::io

namespace acme {
inline namespace v1 {
/*!
 * @function{version} @type{int}
 * @brief The version.
 */
inline int version() { return 1; }
}  // namespace v1
}  // namespace acme
