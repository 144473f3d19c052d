// Wrong: compares the paths with their links resolved: a hard link is the same file with a path of its own.

// filecopy: copies the file the user names to another name, one byte at a time, in binary mode.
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
    useUtf8Console();  // names typed in any language
    std::string sourceName;
    std::string destinationName;
    std::cout << "Enter the source file => " << std::flush;
    std::getline(std::cin, sourceName);
    std::cout << "Enter the destination file => " << std::flush;
    std::getline(std::cin, destinationName);
    // A typed name is UTF-8, which a path made from a string does not read as such on Windows.
    const std::filesystem::path sourcePath = utf8Path(sourceName);
    const std::filesystem::path destinationPath = utf8Path(destinationName);

    // Binary mode for both files: text mode on some systems would change line ends and end the
    // copy at a Ctrl-Z byte. Larger stream buffers than the default mean fewer disk reads and writes.
    std::fstream source;
    std::fstream destination;
    const CopySource sourceFile(sourcePath);  // held, to know the file read, whatever becomes of its name
    openWithLargeBuffer(source, sourceFile.streamName(), std::ios::in | std::ios::binary);
    if (source.fail() || isFolder(sourcePath)) {  // a folder opens like a file on some systems
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    if (std::filesystem::weakly_canonical(sourcePath) == std::filesystem::weakly_canonical(destinationPath)) {
        std::cout << "Error! The source and the destination are the same file." << std::endl;
        return 0;
    }
    if (source.peek() == EOF && (source.bad() || !readReachedEnd(source, sourceFile, std::ios::binary))) {
        std::cout << "Error! The source file could not be read." << std::endl;
        return 0;
    }
    destination.open(destinationPath, std::ios::out | std::ios::binary);
    if (!destination.is_open()) {
        std::cout << "Error! The destination file could not be written." << std::endl;
        return 0;
    }

    // One byte per read and one per write. The loop ends at the end of the source, at a read
    // that fails, or at a write that fails, so how it ended is asked after it.
    char byte = 0;
    while (source.get(byte)) {
        if (!destination.put(byte)) {
            break;
        }
    }
    destination.close();  // writes what is still buffered, so a full disk may show only here
    if (destination.fail()) {
        std::cout << "Error! The destination file could not be written." << std::endl;
    } else if (source.bad() || !readReachedEnd(source, sourceFile, std::ios::binary)) {
        std::cout << "Error! The source file could not be read." << std::endl;
    }
    source.close();
    return 0;
}
