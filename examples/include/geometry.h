// geometry: a small plane-geometry API, documented for nibwell. Written in namespaces, as
// libraries are: nibwell qualifies each docstring's target with them, as SWIG matches it.
#ifndef GEOMETRY_H_
#define GEOMETRY_H_

#include <cmath>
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

 private:
  double width_;
  double height_;
};

}  // namespace v1
}  // namespace geometry

#endif  // GEOMETRY_H_
