/*!
 * @function{ignored} @type{int}
 * @brief A function whose comment holds the rarer tags.
 * @note First note,
 *   over two lines.
 * @note Second note with a "quote" and a trailing backslash \
 * @CppExample{main.cpp}
 * @PythonExample{area.py}
 * @PythonExample{dir}
 * @PythonExample{fifo}
 * @PythonExample{../../../dev/zero}
 * @param last closes the comment @type{double} */
int ignored(double last);

/*! @function{inline} @type{void} @const */

/*!
 * @class Widget
 * @brief A class with an ignored comment and a member note.
 * @PythonExample{area.py}
 * @CppExample{fifo}
 */
class Widget {
  /*!
   * @NibwellIgnore
   * @function{hidden} @type{void}
   */
  void hidden();
  int x_;  //!< @brief Not a class description.
  /*!
   * @function{twice} @type{int}
   * @return the count */
  int twice();
  /*!
   * @function{twice} @type{int}
   * @param n how many
   * @type{std::size_t}
   */
  int twice(std::size_t n);
};

/*!
 * @class Unclosed
 * @brief A class whose body never closes.
 */
class Unclosed {
  /*!
   * @function{orphan}
