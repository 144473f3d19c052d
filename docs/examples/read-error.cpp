// read-error: the flags after a read that fails before the end, with getline into a string and into a buffer.
#include <fstream>
#include <iostream>
#include <string>

void showFlags(const char* call, const std::ios& stream)
{
    std::cout << call << ": good=" << stream.good() << " eof=" << stream.eof() << " fail=" << stream.fail()
              << " bad=" << stream.bad() << std::endl;
}

int main()
{
    // The process's own memory: it opens, but a read at offset 0 fails, as a disk error would.
    const char* const name = "/proc/self/mem";
    std::ifstream file(name);
    if (!file.is_open()) {
        std::cout << name << " does not open on this system" << std::endl;
        return 0;
    }
    std::string line;
    std::getline(file, line);
    showFlags("std::getline(file, line)", file);

    file.clear();
    char word[81];
    file.getline(word, sizeof word, ' ');
    showFlags("file.getline(word, sizeof word, ' ')", file);
    return 0;
}
