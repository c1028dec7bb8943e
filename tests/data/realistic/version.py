import geometry
print(geometry.libraryVersion())
