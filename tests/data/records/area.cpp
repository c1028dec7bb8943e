// A one-line C++ example snippet that reads the area of r.
double a = r.area();
