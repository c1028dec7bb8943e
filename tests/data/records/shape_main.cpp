// C++ example file that the class tests name through @CppExample.
Shape s;
std::cout << s.area();
