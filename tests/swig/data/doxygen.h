// Every comment form and command of the Doxygen dialect, each on a function of its own.
namespace doc {

/** Adds two numbers.
 * @param a the first
 * @param b the second
 * @return the sum
 */
inline int add(int a, int b) { return a + b; }

/*!
 * \brief Scales a value.
 *
 * The factor may be negative.
 * \param value what to scale
 * \param factor how much
 * \returns the scaled value
 */
inline double scale(double value, double factor = 2.0) { return value * factor; }

/// @brief Counts things.
///
/// Details in a second
/// paragraph.
inline int count() { return 0; }

//! Resets everything.
//! \note Call it once.
inline void reset() {}

/**
 * Moves a point.
 * @param[in] x,y the start
 * @param[out] result where it lands
 * @param[in,out] steps steps left
 */
inline void move(int x, int y, int& result, int& steps) {
  result = x + y;
  --steps;
}

/**
 * Opens a file.
 * @result a handle
 * @retval 0 failure
 * @retval 1 success,
 *   on the first try
 */
inline int open() { return 1; }

/**
 * Frees memory.
 * @remark Not thread safe.
 * @attention Only once.
 * @warning Slow.
 * @pre the pool exists
 * @post the pool is empty
 * @since 2.1
 * @deprecated use release()
 */
inline void freeAll() {}

/**
 * Parses text.
 * @throws std::invalid_argument when the text is empty
 * @exception std::range_error when it is too long
 */
inline int parse(int text) { return text; }

/**
 * Finds the root.
 * @see parse, count
 * @sa add
 */
inline int root() { return 0; }

/**
 * Runs the loop.
 *
 * In C++:
 * @code
 * for (int i = 0; i < 3; ++i) {
 *     step(i);
 * }
 * @endcode
 * Its log:
 * @verbatim
 *   raw  text
 * @endverbatim
 * @code{.py}
 * doc.run()
 * @endcode
 */
inline void run() {}

/**
 * Hides things.
 * @name Group
 * @ingroup tools
 * @{
 * @cond INTERNAL
 * Secret text.
 * @endcond
 * @internal
 * More secret text.
 * @endinternal
 * Shown text.
 */
inline void hide() {}

/**
 * Formats \p text with \a style, \c code, \b bold, \e emphasis and \em more; see \ref root.
 * <b>Bold</b>, <i>italic</i>, <tt>mono</tt>, <code>x</code>,<br>a `tick`, *star* and **strong**.
 * 20&deg;C &plusmn; 2&times;3 &minus;1 &lt;ok&gt; &#169;; area \f$\pi r^2\f$.
 * - first item
 * - second item
 *   continued
 *
 * \f[ e^{i\pi} + 1 = 0 \f]
 */
inline void format(int text, int style) {}

/// Keeps settings_, word__, *p, |x| and C:\\dir as text;
/// comments are /* ... */.
inline void marks() {}

/// Refers to a method.
/// @see Bag::grow(), #count.
inline void point() {}

/// Refers to others.
/// @see Bag::grow(), ::doc::add.
/// @sa operator<<(std::ostream&, const Bag&), the manual
inline void refer() {}

/**
 * Uses an @unknowncommand here.
 * @todo later
 */
inline void odd() {}

/**
 * Shows the usage.
 * @snippet doxygen_usage.py usage
 */
inline void usage() {}

/// @copydoc add
inline int plus(int a, int b) { return a + b; }

/// @copybrief scale
inline double times(double value, double factor) { return value * factor; }

/**
 * Writes a value.
 * \param value what to write \return zero on success (For now, we always return zero, so check
 *   the stream instead.) \throw std::exception possibly, depending on
 *   configuration @see add
 */
inline int write(int value) { return value * 0; }

/**
 * Mails support@example.org; `@return x` and ``\see y`` are code, \\return and @@note text.
 * Send it with \code mail(); @return 0 \endcode or with
 * <pre>mail();</pre> or with
 * @code
 * mail(); @return 0
 * @endcode which @return the count
 */
inline int mail() { return 0; }

/**
 * A bag of values.
 *
 * Holds \c int values.
 * @see Box
 */
class Bag {
 public:
  /// Makes a bag of @p size values.
  /// @param size how many
  explicit Bag(int size = 4) : size_(size) {}

  /**
   * The number of values.
   * @return the size
   */
  int size() const { return size_; }

  /// Grows by @p n.
  void grow(int n) { size_ += n; }
  /// Grows by @p n and @p m.
  void grow(int n, int m) { size_ += n + m; }

 private:
  /// Not wrapped.
  void hidden() {}
  int size_;
};

}  // namespace doc
