// filesize: prints the size of the file the user names, found by seeking to its end.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "platform.h"

int main()
{
    useConsoleCharacters();

    std::fstream file;
    std::string name;

    std::cout << "Enter the file name => " << std::flush;
    std::getline(std::cin, name);

    const std::filesystem::path path = utf8Path(name);
    file.open(path, std::ios::in);
    std::error_code ignored;
    if (file.fail() || std::filesystem::is_directory(path, ignored)) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }

    // The position at the end is the length in bytes; the content is never read.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();  // 64 bits, so sizes of 2 GiB and more print in full
    static_assert(sizeof(std::streamoff) >= 8, "file sizes need 64 bits");

    std::cout << size << " Bytes " << std::endl;
    return 0;
}
