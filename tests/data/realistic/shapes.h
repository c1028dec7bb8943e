// Plane figures for the geometry module.
#ifndef GEOMETRY_SHAPES_H_
#define GEOMETRY_SHAPES_H_

#include <string>

/*!
 * @function{circleArea} @type{double}
 * @brief Area of a circle with the given "radius".
 * @param radius Radius of the circle,
 *               in metres.
 * @type{double}
 * @return The area in square metres.
 */
double circleArea(double radius);

/*!
 * @function{libraryVersion} @type{std::string}
 * @brief Version of the geometry library.
 * @note The text follows semantic versioning.
 * @PythonExample{version.py}
 */
std::string libraryVersion();

/*!
 * @class Shape
 * @brief A plane figure.
 *   Every figure knows its area.
 * @PythonExample{shape_area.py}
 */
class Shape {
 public:
  /*!
   * @function{area} @type{double} @const
   * @brief Area of the figure.
   * @return The area in square metres.
   */
  double area() const;

  /*!
   * @function{scale} @type{void}
   * @brief Scales both sides by one factor.
   * @param factor Scale factor.
   * @type{double}
   */
  void scale(double factor);

  /*!
   * @function{scale} @type{void}
   * @brief Scales each side by its own factor.
   * @param x Factor along x.
   * @type{double}
   * @param y Factor along y.
   * @type{double}
   */
  void scale(double x, double y);

  /*!
   * @function{name} @type{std::string} @const
   * @brief Name of the figure, such as "square".
   */
  std::string name() const;

 private:
  double width_ = 0;  //!< @brief Width in metres.
};

#endif  // GEOMETRY_SHAPES_H_
