s.area()
