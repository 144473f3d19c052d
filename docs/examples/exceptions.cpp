// exceptions: a stream that throws std::ios_base::failure when a flag is set, instead of only setting it.
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

// Reads the file line by line with exceptions() on for the flags given; says how the reading ended.
void readWithExceptions(const char* name, std::ios::iostate flags)
{
    std::ifstream file;
    file.exceptions(flags);
    int lines = 0;
    try {
        file.open(name);
        std::string line;
        while (std::getline(file, line)) {
            ++lines;
        }
        std::cout << "  the loop ended after " << lines << " lines, with no exception" << std::endl;
    } catch (const std::ios_base::failure& failure) {
        std::cout << "  std::ios_base::failure caught after " << lines
                  << " lines, code() == std::io_errc::stream: "
                  << (failure.code() == std::io_errc::stream ? "yes" : "no") << std::endl;
    }
}

int main()
{
    std::ofstream("two-lines.txt") << "one\ntwo\n";

    std::cout << "exceptions(failbit | badbit), a missing file:" << std::endl;
    readWithExceptions("missing.txt", std::ios::failbit | std::ios::badbit);
    // The getline that meets the end sets failbit as well as eofbit, so it throws too.
    std::cout << "exceptions(failbit | badbit), a file of two lines:" << std::endl;
    readWithExceptions("two-lines.txt", std::ios::failbit | std::ios::badbit);
    std::cout << "exceptions(badbit), a file of two lines:" << std::endl;
    readWithExceptions("two-lines.txt", std::ios::badbit);
    return 0;
}
