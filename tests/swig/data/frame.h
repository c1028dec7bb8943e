// Functions that hand values back through reference parameters, which SWIG's OUTPUT typemaps
// turn into results.
#ifndef FRAME_H_
#define FRAME_H_

/*!
 * @class Frame
 * @brief A reference frame.
 */
class Frame {
 public:
  /*!
   * @function{toCartesian} @type{void} @const
   * @brief The point's Cartesian coordinates.
   * @param lat latitude
   * @type{double}
   * @param lon longitude
   * @type{double}
   * @param h height
   * @type{double}
   * @param x east
   * @type{double&}
   * @param y north
   * @type{double&}
   * @param z up
   * @type{double&}
   */
  void toCartesian(double lat, double lon, double h, double& x, double& y, double& z) const {
    x = lat + 1;
    y = lon + 2;
    z = h + 3;
  }

  /*!
   * @function{inverse} @type{bool} @const
   * @param x value
   * @type{double}
   * @param[out] y its inverse
   * @type{double*}
   * @return Whether x has one.
   */
  bool inverse(double x, double* y) const {
    if (x == 0) return false;
    *y = 1 / x;
    return true;
  }
};

/*!
 * @function{halve} @type{void}
 * @param value what to halve
 * @type{double}
 * @param half its half
 * @type{double&}
 */
inline void halve(double value, double& half) { half = value / 2; }

#endif  // FRAME_H_
