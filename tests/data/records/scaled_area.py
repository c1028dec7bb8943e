r.scaledArea(2.0)
