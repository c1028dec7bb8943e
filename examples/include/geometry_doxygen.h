// geometry_doxygen: the example's API again, documented in Doxygen's syntax as most libraries
// already are. nibwell reads it with --comments doxygen (COMMENTS doxygen in CMake), and the
// module's docstrings are those of the nibwell-tag twin, geometry.h.
#ifndef GEOMETRY_DOXYGEN_H_
#define GEOMETRY_DOXYGEN_H_

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

/**
 * Distance between two points.
 * Uses the "Euclidean" metric.
 * @param dx difference of the x coordinates
 * @param dy difference of the y coordinates
 * @return The distance, never negative.
 * @include distance.py
 */
inline double distance(double dx, double dy) { return std::hypot(dx, dy); }

namespace geometry::text {

/// @brief Puts a path such as C:\\shapes\\ between "double quotes".
/// @param path the path to quote
/// @return The path, quoted.
/// @note Write \\ for one backslash, as in a C string.
inline std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace geometry::text

namespace geometry {
inline namespace v1 {

/**
 * An axis-aligned rectangle.
 * Its sides are never negative.
 * @include rectangle.py
 */
class Rectangle {
 public:
  /// Makes a rectangle of the given size.
  /// @param width the width
  /// @param height the height
  Rectangle(double width, double height) : width_(width), height_(height) {}

  /**
   * Area of the rectangle.
   * @return Width times height.
   */
  double area() const { return width_ * height_; }

  //! Scales both sides by one factor.
  //! @param factor the factor
  void scale(double factor) { scale(factor, factor); }

  /*!
   * \brief Scales each side by a factor of its own.
   * \param x the factor of the width
   * \param y the factor of the height
   */
  void scale(double x, double y) {
    width_ *= std::fabs(x);
    height_ *= std::fabs(y);
  }

  /**
   * The size as text.
   * @param[in] precision the digits after the point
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

#endif  // GEOMETRY_DOXYGEN_H_
