// seek-after-end: after a read that met the end, a seek back to the start works once failbit is cleared.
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
    std::cout << "read 2 lines and failed at the end: eof=" << file.eof() << " fail=" << file.fail()
              << std::endl;

    // seekg clears eofbit first, but failbit stays set, so the seek does nothing.
    file.seekg(0);
    showFromHere("seekg(0)", file);

    file.clear();
    file.seekg(0);
    showFromHere("clear(), seekg(0)", file);

    // A last line with no newline: the getline that delivers it meets the end and sets eofbit
    // alone, and the seek, which clears eofbit, works without clear().
    std::ofstream("no-newline.txt") << "one\ntwo";
    std::ifstream last("no-newline.txt");
    std::getline(last, line);
    std::getline(last, line);
    std::cout << "read \"one\" and \"two\", with no newline after it: eof=" << last.eof()
              << " fail=" << last.fail() << std::endl;
    last.seekg(0);
    showFromHere("seekg(0)", last);
    return 0;
}
