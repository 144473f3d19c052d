// seek-after-end: after a loop that read to the end, a seek back to the start works only after clear().
#include <fstream>
#include <iostream>
#include <string>

// The flags, the read position, and the line that a getline from there gives.
void showFromHere(const char* when, std::ifstream& file)
{
    std::cout << when << ": eof=" << file.eof() << " fail=" << file.fail() << ", tellg() = " << file.tellg();
    std::string line;
    if (std::getline(file, line)) {
        std::cout << ", getline gives \"" << line << "\"" << std::endl;
    } else {
        std::cout << ", getline gives nothing" << std::endl;
    }
}

int main()
{
    std::ofstream("two-lines.txt") << "one\ntwo\n";
    std::ifstream file("two-lines.txt");
    std::string line;
    int lines = 0;
    while (std::getline(file, line)) {
        ++lines;
    }
    std::cout << "read " << lines << " lines: eof=" << file.eof() << " fail=" << file.fail() << std::endl;

    // seekg clears eofbit first, but failbit stays set, so the seek does nothing.
    file.seekg(0);
    showFromHere("seekg(0)", file);

    file.clear();
    file.seekg(0);
    showFromHere("clear(), seekg(0)", file);
    return 0;
}
