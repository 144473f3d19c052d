// every-character: >> of a char skips blanks and newlines; std::noskipws and get() take them all.
#include <fstream>
#include <iostream>
#include <string>

// The character as a C++ literal would write it, so that a blank and a newline show.
std::string shown(char c)
{
    return c == '\n' ? "'\\n'" : std::string("'") + c + "'";
}

int main()
{
    std::ofstream("text.txt") << "a b\n c";

    std::ifstream words("text.txt");
    int count = 0;
    std::cout << ">> into a char:";
    for (char c = 0; words >> c; ++count) {
        std::cout << ' ' << shown(c);
    }
    std::cout << " (" << count << ")" << std::endl;

    std::ifstream all("text.txt");
    count = 0;
    std::cout << ">> after std::noskipws:";
    for (char c = 0; all >> std::noskipws >> c; ++count) {
        std::cout << ' ' << shown(c);
    }
    std::cout << " (" << count << ")" << std::endl;

    std::ifstream raw("text.txt");
    count = 0;
    std::cout << "get():";
    for (char c = 0; raw.get(c); ++count) {
        std::cout << ' ' << shown(c);
    }
    std::cout << " (" << count << ")" << std::endl;
    return 0;
}
