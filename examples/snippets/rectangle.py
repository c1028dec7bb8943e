r = geometry.Rectangle(2.0, 3.0)
r.scale(2.0)
print(r.area())  # 24.0
