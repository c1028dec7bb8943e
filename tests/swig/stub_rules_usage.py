"""Realistic calls on the stub_rules module: each must type-check against the stub and run."""

import tally

counter = tally.Counter()
base: tally.Node = counter
weight = counter.weigh(counter)
counter += 2.0
total: float = counter()
limit: int = tally.Counter.kLimit
up: int = tally.Counter.Up
flag: int = counter.size(True)
number: int = counter.size(3)
found = counter.find(0)
assert found is None and counter.find(1) is not None
print(weight, total, limit, up, counter.pick(), counter == counter, tally.Counter.made())
point = tally.Point()
point.x = 1.5
earlier: bool = counter < tally.Counter()
print(point.x + point.serial, counter.step(1), counter.level(), earlier, tally.Counter.Mode_Fast,
      tally.TALLY_LIMIT * tally.TALLY_RATE, tally.TALLY_NAME, tally.Shade_Light, tally.kAnswer)
