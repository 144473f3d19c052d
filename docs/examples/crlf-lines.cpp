// crlf-lines: the lines of a file with Windows line ends (CR LF) as getline gives them, and the CR taken off.
#include <fstream>
#include <iostream>
#include <string>

// The line with a CR shown as \r, and its length.
void showLine(const std::string& line)
{
    std::cout << "  \"";
    for (const char c : line) {
        if (c == '\r') {
            std::cout << "\\r";
        } else {
            std::cout << c;
        }
    }
    std::cout << "\" (" << line.size() << " characters)" << std::endl;
}

int main()
{
    // As Notepad saves a file: each line ended by CR LF.
    std::ofstream("windows.txt", std::ios::binary) << "one\r\ntwo\r\n";

    std::ifstream file("windows.txt");
    std::string line;
    std::cout << "getline in text mode:" << std::endl;
    while (std::getline(file, line)) {
        showLine(line);
    }

    file.clear();
    file.seekg(0);
    std::cout << "the same, with a CR at the end of a line taken off:" << std::endl;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        showLine(line);
    }
    return 0;
}
