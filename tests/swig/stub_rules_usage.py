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
