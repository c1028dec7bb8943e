// A running total: the sample API of the consumer project.
#ifndef TALLY_TALLY_H_
#define TALLY_TALLY_H_

/*!
 * @function{tallyVersion} @type{int}
 * @brief Version of the tally interface.
 */
int tallyVersion();

/*!
 * @class Tally
 * @brief A running total of "amounts".
 */
class Tally {
 public:
  /*!
   * @function{add} @type{double}
   * @brief Adds an amount to the total.
   * @param amount The amount to add.
   * @type{double}
   * @return The new total.
   * @PythonExample{add.py}
   */
  double add(double amount);

 private:
  double total_ = 0;
};

#endif  // TALLY_TALLY_H_
