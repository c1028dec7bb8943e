// The floor of the whole-process benchmark: the least a program that reads a header line by line
// must spend. It reads the file as nibwell's readers do, with std::getline from a binary
// std::ifstream, keeps nothing and prints the number of lines so the reads cannot be dropped.
// Given an output file too, it is the copy floor: it also writes every line there, and every
// fourth line twice, which is about as many bytes as nibwell writes for the benchmark's headers.
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: nibwell_floor HEADER [OUTPUT]\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::cerr << "nibwell_floor: error: " << argv[1] << ": cannot be read\n";
    return 2;
  }
  std::ofstream copy;
  if (argc == 3) copy.open(argv[2], std::ios::binary);
  std::string line;
  long long lines = 0;
  while (std::getline(file, line)) {
    ++lines;
    if (!copy.is_open()) continue;
    copy << line << '\n';
    if (lines % 4 == 0) copy << line << '\n';
  }
  if (copy.is_open() && !copy.flush()) {
    std::cerr << "nibwell_floor: error: " << argv[2] << ": cannot be written\n";
    return 2;
  }
  std::cout << lines << "\n";
  return 0;
}
