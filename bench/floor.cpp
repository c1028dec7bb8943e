// The floor of the whole-process benchmark: the least a program that reads a header line by line
// must spend. It reads the file as nibwell's readers do, with std::getline from a binary
// std::ifstream, keeps nothing and prints the number of lines so the reads cannot be dropped.
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: nibwell_floor HEADER\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::cerr << "nibwell_floor: error: " << argv[1] << ": cannot be read\n";
    return 2;
  }
  std::string line;
  long long lines = 0;
  while (std::getline(file, line)) ++lines;
  std::cout << lines << "\n";
  return 0;
}
