import geometry
print("distance:\t", geometry.distance(3.0, 4.0))
