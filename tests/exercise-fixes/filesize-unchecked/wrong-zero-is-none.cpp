// Wrong: takes 0 for no size: an empty file holds 0 bytes, and 0 is its size.

// filesize: prints the size of the file the user names, found by seeking to its end.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "console.h"
#include "file_names.h"
#include "file_size.h"

int main()
{
    useUtf8Console();  // names typed in any language

    std::fstream file;
    std::string name;

    // Flushed before the answer is read, though std::cin, tied to std::cout, would flush it too.
    std::cout << "Enter the file name => " << std::flush;
    std::getline(std::cin, name);

    // A typed name is UTF-8, which a path made from a string does not read as such on Windows.
    const std::filesystem::path path = utf8Path(name);
    // A named pipe has no size, and opening one would wait for another program to write to it.
    if (isNamedPipe(path)) {
        std::cout << "Error! The size of the file could not be found." << std::endl;
        return 0;
    }
    file.open(path, std::ios::in);
    if (file.fail() || isFolder(path)) {  // a folder opens like a file on some systems
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }

    // The position at the end is the length in bytes; no byte before it is read. (The standard
    // promises a byte count in binary mode alone, but every library the suite is built with
    // gives one in text mode too.)
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();  // 64 bits, so sizes of 2 GiB and more print in full

    if (size <= 0) {
        std::cout << "Error! The size of the file could not be found." << std::endl;
        return 0;
    }
    std::cout << size << " Bytes " << std::endl;
    return 0;
}
