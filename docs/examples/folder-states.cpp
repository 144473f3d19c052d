// folder-states: a folder opened as a file: whether the open works, and what std::getline then sets.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

void showFlags(const std::ios& stream)
{
    std::cout << "good=" << stream.good() << " eof=" << stream.eof() << " fail=" << stream.fail()
              << " bad=" << stream.bad() << std::endl;
}

int main()
{
    std::filesystem::create_directory("folder");
    std::ifstream file("folder");
    std::cout << "after open: ";
    showFlags(file);
    std::string line;
    const bool delivered = static_cast<bool>(std::getline(file, line));
    std::cout << "getline returns " << (delivered ? "true" : "false") << ": ";
    showFlags(file);
    return 0;
}
