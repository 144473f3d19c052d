// The naive filesize, kept to show its fault: the name read with >>, one word.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "platform.h"

int main()
{
    // Windows console: names typed in any language; nothing elsewhere.
    useConsoleCharacters();

    std::fstream file;
    std::string name;

    // Flushed before the answer is read, though std::cin, tied to std::cout, would flush it too.
    std::cout << "Enter the file name => " << std::flush;
    std::cin >> name;  // naive: reads one word: "my notes.txt" is looked up as "my"

    // The typed name is UTF-8; on Windows a path made straight from its bytes would name
    // another file, or none.
    const std::filesystem::path path = utf8Path(name);
    std::error_code ignored;
    // A FIFO has no size, and opening one would wait until another program opens it to write.
    if (std::filesystem::is_fifo(path, ignored)) {
        std::cout << "Error! The size of the file could not be found." << std::endl;
        return 0;
    }
    file.open(path, std::ios::in);
    if (file.fail() || std::filesystem::is_directory(path, ignored)) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }

    // The position at the end is the length in bytes; no byte before it is read.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();  // 64 bits, so sizes of 2 GiB and more print in full
    static_assert(sizeof(std::streamoff) >= 8, "file sizes need 64 bits");
    // A file that opens but has no end to seek to, such as a pipe or a terminal, gives no
    // position (-1). Some give 0, which is not their end: the files under /proc, which the
    // system makes as they are read, say they hold 0 bytes, and libc++'s file buffer (built
    // on C's stdio) takes that for the end where libstdc++'s seek fails; a device such as
    // /dev/zero accepts any seek. A byte still there to read shows it. At a real end that read
    // finds nothing, so the content is still never read. A size above 0 is the file's own,
    // and stands even if another program writes more to the file meanwhile.
    if (size < 0 || (size == 0 && file.peek() != EOF)) {
        std::cout << "Error! The size of the file could not be found." << std::endl;
        return 0;
    }

    std::cout << size << " Bytes " << std::endl;
    return 0;
}
