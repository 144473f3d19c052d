// last-line: a file's last line, by reading every line, and by seeking back from the end.
#include <fstream>
#include <iostream>
#include <string>

// Reads back from the end, a byte at a time, to the newline before the last line. Binary
// mode, so that the positions are byte offsets; a CR before the newline, as a Windows text
// has, is dropped from the line.
std::string lastLineBySeeking(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    in.seekg(0, std::ios::end);
    std::streamoff at = in.tellg();
    std::string line;
    char c = 0;
    // A newline that ends the file ends the last line; it is not a line of its own.
    if (at > 0 && in.seekg(at - 1).get(c) && c == '\n') {
        --at;
    }
    while (at > 0 && in.seekg(at - 1).get(c) && c != '\n') {
        line.insert(line.begin(), c);
        --at;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

int main()
{
    std::ofstream("maxims.txt") << "Measure twice, write once.\nClose what you open.\nCheck the stream.\n";

    // Every line read, the last one kept: simple, and it reads the whole file.
    std::ifstream in("maxims.txt");
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        last = line;
    }
    std::cout << "by getline: \"" << last << "\"" << std::endl;
    std::cout << "by seeking: \"" << lastLineBySeeking("maxims.txt") << "\"" << std::endl;
    return 0;
}
