// utf16-lines: a UTF-16 file as Notepad's "Unicode" saves it, read in text mode line by line like showlines.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

int main()
{
    // "Hi" and "Ěx" on two lines in UTF-16, little-endian: the byte order mark FF FE, then two
    // bytes a character, low byte first. Ě is U+011A, so its low byte is 1A, which is Ctrl-Z.
    const char utf16[] = "\xFF\xFE"
                         "H\0i\0\r\0\n\0"
                         "\x1A\x01x\0\r\0\n\0";
    std::ofstream("unicode.txt", std::ios::binary).write(utf16, sizeof utf16 - 1);

    std::ifstream file("unicode.txt");
    std::string line;
    int lines = 0;
    while (std::getline(file, line)) {
        std::cout << "line " << ++lines << ":";
        for (const char c : line) {
            std::cout << ' ' << std::uppercase << std::hex << std::setw(2) << std::setfill('0')
                      << static_cast<int>(static_cast<unsigned char>(c));
        }
        std::cout << std::dec << std::endl;
    }
    std::cout << lines << " lines, from a file of " << sizeof utf16 - 1 << " bytes" << std::endl;
    return 0;
}
