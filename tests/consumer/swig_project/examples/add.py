t = tally.Tally()
print(t.add(2.5))
