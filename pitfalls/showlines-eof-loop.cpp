// The naive showlines, kept to show its fault: a loop that waits for the end of the file.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "copycheck.h"
#include "platform.h"

int main()
{
    // Unsynchronized, libstdc++'s std::cout keeps a buffer of its own instead of handing every
    // piece to C's stdio (libc++ and MSVC's library go on as before); each line is still flushed.
    std::ios::sync_with_stdio(false);
    // Windows console: text in any language shown as its characters; nothing elsewhere.
    useConsoleCharacters();

    std::string line;
    std::fstream file;

    file.open("maxims.txt", std::ios::in);
    std::error_code ignored;
    // A directory opens like a file on some systems, but it holds no lines to show.
    if (file.fail() || std::filesystem::is_directory("maxims.txt", ignored)) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }

    // The loop waits for the end of the file, and stops once the output can no longer be written.
    // naive: after a final newline the getline that meets the end delivers nothing, and an
    // empty line is printed for it; with libstdc++ a read that fails never sets the end.
    while (std::cout && !file.eof()) {
        std::getline(file, line);
        std::cout << line << std::endl;
    }
    // A read that failed: libstdc++ marks it bad, as every library marks a line too long for
    // memory, while libc++ and MSVC's library take it for the end of the file, looked at again.
    if (file.bad() || (file.eof() && !readReachedEnd(*file.rdbuf(), "maxims.txt", std::ios::in))) {
        std::cout << "Error! The file could not be read." << std::endl;
    }
    file.close();
    return 0;
}
