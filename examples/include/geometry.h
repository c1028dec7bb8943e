// geometry: a small plane-geometry API, documented for nibwell. Written in namespaces, as
// libraries are: nibwell qualifies each docstring's target with them, as SWIG matches it.
#ifndef GEOMETRY_H_
#define GEOMETRY_H_

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

/*!
 * @function{distance} @type{double}
 * @brief Distance between two points.
 * Uses the "Euclidean" metric.
 * @param dx difference of the x coordinates
 * @type{double}
 * @param dy difference of the y coordinates
 * @type{double}
 * @return The distance, never negative.
 * @PythonExample{distance.py}
 */
inline double distance(double dx, double dy) { return std::hypot(dx, dy); }

namespace geometry::text {

/*!
 * @function{quoted} @type{std::string}
 * @brief Puts a path such as C:\shapes\ between "double quotes".
 * @param path the path to quote
 * @type{const std::string&}
 * @return The path, quoted.
 * @note Write \\ for one backslash, as in a C string.
 */
inline std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace geometry::text

namespace geometry {
inline namespace v1 {

/*!
 * @class Rectangle
 * @brief An axis-aligned rectangle.
 * Its sides are never negative.
 * @PythonExample{rectangle.py}
 */
class Rectangle {
 public:
  /*!
   * @function{Rectangle}
   * @brief Makes a rectangle of the given size.
   * @param width the width
   * @type{double}
   * @param height the height
   * @type{double}
   */
  Rectangle(double width, double height) : width_(width), height_(height) {}

  /*!
   * @function{area} @type{double} @const
   * @brief Area of the rectangle.
   * @return Width times height.
   */
  double area() const { return width_ * height_; }

  /*!
   * @function{scale} @type{void}
   * @brief Scales both sides by one factor.
   * @param factor the factor
   * @type{double}
   */
  void scale(double factor) { scale(factor, factor); }

  /*!
   * @function{scale} @type{void}
   * @brief Scales each side by a factor of its own.
   * @param x the factor of the width
   * @type{double}
   * @param y the factor of the height
   * @type{double}
   */
  void scale(double x, double y) {
    width_ *= std::fabs(x);
    height_ *= std::fabs(y);
  }

  /*!
   * @function{describe} @type{std::string} @const
   * @brief The size as text.
   * @param precision the digits after the point
   * @type{int}
   * @return The width and height, as in "2.0 x 3.0".
   */
  std::string describe(int precision = 1) const {
    std::ostringstream text;
    text << std::fixed << std::setprecision(precision) << width_ << " x " << height_;
    return text.str();
  }

  // Not documented: the module has it all the same.
  double width() const { return width_; }

 private:
  double width_;
  double height_;
};

// Not documented: the module has it all the same.
inline double square(double side) { return side * side; }

}  // namespace v1
}  // namespace geometry

#endif  // GEOMETRY_H_
