s = geometry.Square(2.0)
print("area:\t%.1f" % s.area())
