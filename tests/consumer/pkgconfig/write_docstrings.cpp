// Writes the docstring directives of one header: a consumer that finds nibwell through
// pkg-config alone.
#include <nibwell/nibwell.h>

#include <iostream>
#include <map>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: write_docstrings HEADER EXAMPLE_DIRECTORY OUTPUT\n";
    return 2;
  }
  std::map<std::string, std::string> types = {{"double", "float"}, {"int", "int"}};
  Nibwell set(argv[1], argv[2], &types, &types);
  return set.writeSwigDocString(argv[3]) ? 0 : 1;
}
