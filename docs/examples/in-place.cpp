// in-place: bytes changed in the middle of a file opened for both, with a seek between a read and a write.
#include <fstream>
#include <iostream>
#include <string>

int main()
{
    std::ofstream("digits.txt", std::ios::binary) << "0123456789";

    // in | out: the file must exist, and keeps its bytes; binary, so positions are byte counts.
    std::fstream file("digits.txt", std::ios::in | std::ios::out | std::ios::binary);
    char first[4] = {};
    file.read(first, sizeof first);
    std::cout << "read \"" << std::string(first, sizeof first) << "\": tellg() = " << file.tellg()
              << ", tellp() = " << file.tellp() << std::endl;

    // From reading to writing: a seek first, here to where the reading stopped.
    file.seekp(file.tellg());
    file << "AB";
    // From writing to reading: a seek again.
    file.seekg(file.tellp());
    std::string rest;
    file >> rest;
    std::cout << "wrote \"AB\" there, then read \"" << rest << "\"" << std::endl;
    file.close();

    std::ifstream check("digits.txt", std::ios::binary);
    std::string content;
    std::getline(check, content);
    std::cout << "digits.txt holds \"" << content << "\", " << content.size() << " bytes" << std::endl;
    return 0;
}
