// textmode: the same bytes read and written in text mode and in binary mode, shown in hexadecimal.
#include <fstream>
#include <iomanip>
#include <ios>
#include <iostream>
#include <string>

// Every character of the file, as the stream gives them in this mode.
std::string readAll(const char* name, std::ios::openmode mode)
{
    std::ifstream file(name, mode);
    std::string bytes;
    char c = 0;
    while (file.get(c)) {
        bytes += c;
    }
    return bytes;
}

void showHex(const std::string& bytes)
{
    for (const char c : bytes) {
        std::cout << std::uppercase << std::hex << std::setw(2) << std::setfill('0')
                  << static_cast<int>(static_cast<unsigned char>(c)) << ' ';
    }
    std::cout << std::dec << " (" << bytes.size() << " bytes)" << std::endl;
}

int main()
{
    // CR LF after "one", Ctrl-Z (1A) after "two": the two bytes that text mode on Windows reads
    // differently.
    std::ofstream("mixed.txt", std::ios::binary) << "one\r\ntwo\x1a"
                                                    "after\n";
    std::cout << "read in binary mode: ";
    showHex(readAll("mixed.txt", std::ios::binary));
    std::cout << "read in text mode:   ";
    showHex(readAll("mixed.txt", std::ios::in));

    std::ofstream("written-text.txt") << "one\ntwo\n";
    std::ofstream("written-binary.txt", std::ios::binary) << "one\ntwo\n";
    std::cout << "\"one\\ntwo\\n\" written in text mode, on disk:   ";
    showHex(readAll("written-text.txt", std::ios::binary));
    std::cout << "\"one\\ntwo\\n\" written in binary mode, on disk: ";
    showHex(readAll("written-binary.txt", std::ios::binary));
    return 0;
}
