// Classes as real C++ writes them: nested types first, brace-initialised members, a nested
// documented class, declarations over several lines.
#include <cstddef>

namespace geo {

/*!
 * @class Angle
 * @brief An angle in radians.
 */
class Angle {
 public:
  enum Unit { kRadians, kDegrees };

  struct Range {
    double low;
    double high;
  };

  /*!
   * @function{Angle}
   * @brief Makes an angle.
   * @param value the size of the angle
   * @type{double}
   * @param unit the unit of value
   * @type{Unit}
   */
  explicit Angle(double value = 0, Unit unit = kRadians)
      : radians_(unit == kDegrees ? value * 3.14159265358979 / 180 : value) {}

  /*!
   * @function{radians} @type{double} @const
   * @brief Its size in radians.
   */
  double radians() const { return radians_; }

  /*!
   * @function{parse} @type{Angle}
   * @brief Reads an angle from its text.
   * @param text the text, such as "90deg"
   * @type{const char*}
   */
  static Angle parse(const char* text) { return Angle(text[0] == '9' ? 90 : 0, kDegrees); }

  /*!
   * @class Turn
   * @brief A whole number of turns.
   */
  class Turn {
   public:
    /*!
     * @function{count} @type{int} @const
     * @brief How many turns.
     */
    int count() const { return count_; }

   private:
    int count_{};
  };

  /*!
   * @function{inUnit} @type{double} @const
   * @brief Its size in a unit.
   * @param unit the unit
   * @type{Unit}
   */
  [[nodiscard]] double inUnit(Unit unit) const noexcept {
    return unit == kDegrees ? radians_ * 180 / 3.14159265358979 : radians_;
  }

 private:
  double radians_;
  std::size_t counts_[4] = {};
};

/*!
 * @function{rightAngle} @type{Angle}
 * @brief A right angle.
 */
inline Angle rightAngle() { return Angle(90, Angle::kDegrees); }

}  // namespace geo
