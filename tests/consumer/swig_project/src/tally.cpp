/*
 * Implements the sample API: a fixed version number and a running total.
 */
#include "tally.h"

int tallyVersion() { return 1; }

double Tally::add(double amount) {
  total_ += amount;
  return total_;
}
