// The naive filecopy, kept to show its fault: both files opened in text mode.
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

    // naive: both files in text mode, with no binary flag. Larger stream buffers than the
    // default mean fewer reads and writes of the disk.
    std::fstream source;
    std::fstream destination;
    // naive: in text mode, on Windows, it reads CR LF as LF and stops at a Ctrl-Z
    openWithLargeBuffer(source, sourcePath, std::ios::in);
    const OpenedFile sourceFile(sourcePath);  // to know the file again at its end
    if (source.fail() || sourceFile.isFolder()) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    // Opening the destination empties it, so what would stop the copy is found first, up to the first byte.
    if (sameFile(sourcePath, destinationPath)) {
        std::cout << "Error! The source and the destination are the same file." << std::endl;
        return 0;
    }
    if (source.peek() == EOF && (source.bad() || !readReachedEnd(source, sourceFile, std::ios::binary))) {
        std::cout << "Error! The source file could not be read." << std::endl;
        return 0;
    }
    // A new destination gets no permission that the source lacks; a name that leads nowhere is refused.
    // naive: in text mode, on Windows, it writes each LF as CR LF
    openAsCopyOf(sourceFile, destination, destinationPath, std::ios::out);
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
