// The naive filecopy, kept to show its fault: the destination opened before the source is checked.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "console.h"
#include "copy_files.h"
#include "file_names.h"
#include "read_errors.h"

int main()
{
    useConsoleCharacters();  // names typed in any language
    std::string sourceName;
    std::string destinationName;
    std::cout << "Enter the source file => " << std::flush;
    std::getline(std::cin, sourceName);
    std::cout << "Enter the destination file => " << std::flush;
    std::getline(std::cin, destinationName);
    const std::filesystem::path sourcePath = utf8Path(sourceName);
    const std::filesystem::path destinationPath = utf8Path(destinationName);

    // Binary mode for both files: text mode on some systems would change line ends and end the
    // copy at a Ctrl-Z byte. Larger stream buffers than the default mean fewer disk reads and writes.
    std::fstream source;
    std::fstream destination;
    // naive: the destination is opened, and so emptied, before the source is checked
    openAsCopyOf(OpenedFile(sourcePath), destination, destinationPath, std::ios::out | std::ios::binary);
    openWithLargeBuffer(source, sourcePath, std::ios::in | std::ios::binary);
    const OpenedFile sourceFile(sourcePath);  // to know the file again at its end
    if (source.fail() || sourceFile.isFolder()) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    // naive: these checks come after the destination was opened, and so emptied
    if (sameFile(sourcePath, destinationPath)) {
        std::cout << "Error! The source and the destination are the same file." << std::endl;
        return 0;
    }
    if (source.peek() == EOF && (source.bad() || !readReachedEnd(source, sourceFile, std::ios::binary))) {
        std::cout << "Error! The source file could not be read." << std::endl;
        return 0;
    }
    // naive: the destination was opened above, before the source was checked and read
    if (!destination.is_open()) {
        std::cout << "Error! The destination file could not be written." << std::endl;
        return 0;
    }

    // One byte per read and one per write, on the stream buffers: get() and put() would check the state
    // for each byte. A failed read is caught around the loop, or ends it as the end does, which is checked.
    bool writeFailed = false;
    const bool readFailed = readFailsDuring([&] {
        for (int byte = source.rdbuf()->sbumpc(); byte != EOF; byte = source.rdbuf()->sbumpc()) {
            if (destination.rdbuf()->sputc(static_cast<char>(byte)) == EOF) {
                writeFailed = true;
                break;
            }
        }
    });
    destination.close();  // writes what is still buffered, so a full disk may show only here
    if (writeFailed || destination.fail()) {
        std::cout << "Error! The destination file could not be written." << std::endl;
    } else if (readFailed || !readReachedEnd(source, sourceFile, std::ios::binary)) {
        std::cout << "Error! The source file could not be read." << std::endl;
    }
    source.close();
    return 0;
}
