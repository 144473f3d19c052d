// file-size: a file's size by seekg and tellg, by std::filesystem::file_size, and by reading it in text mode.
#include <filesystem>
#include <fstream>
#include <iostream>

int main()
{
    // Written in text mode: on Windows each newline goes to the disk as CR LF.
    std::ofstream("two-lines.txt") << "one\ntwo\n";

    std::ifstream file("two-lines.txt");
    file.seekg(0, std::ios::end);
    std::cout << "seekg(0, std::ios::end), then tellg():  " << file.tellg() << std::endl;
    std::cout << "std::filesystem::file_size:            " << std::filesystem::file_size("two-lines.txt")
              << std::endl;

    // Reading counts the characters after text mode, which on Windows reads each CR LF as one newline.
    file.seekg(0);
    long characters = 0;
    char c = 0;
    while (file.get(c)) {
        ++characters;
    }
    std::cout << "characters read in text mode:          " << characters << std::endl;
    return 0;
}
