// Lists the records that the nibwell library reads from a header: proof that the installed
// library target compiles and links in a consumer.
#include <nibwell/nibwell.h>

#include <iostream>
#include <map>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: list_records HEADER\n";
    return 2;
  }
  std::map<std::string, std::string> types;
  Nibwell set(argv[1], ".", &types, &types);
  for (const NibwellFunction& function : set.functions()) {
    std::cout << "function " << function.name() << "\n";
  }
  for (const NibwellClass& record : set.classes()) {
    std::cout << "class " << record.name() << "\n";
  }
  return 0;
}
