// Wrong on libc++: asks bad() alone, which libc++ does not set for a read that fails.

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
    // Opening the destination empties it, so what would stop the copy is found first, up to the
    // first byte. The file that the destination's name leads to now is the one the copy may go into.
    const FileAtOpen destinationFile(destinationPath);
    if (sameFile(sourceFile, destinationFile)) {
        std::cout << "Error! The source and the destination are the same file." << std::endl;
        return 0;
    }
    if (source.peek() == EOF && (source.bad() || !readReachedEnd(source, sourceFile, std::ios::binary))) {
        std::cout << "Error! The source file could not be read." << std::endl;
        return 0;
    }
    // A new destination gets no permission that the source lacks; a name that leads nowhere, or
    // elsewhere than just above, is refused, and so is the source, should the name lead there now.
    const Destination opened =
        openAsCopyOf(sourceFile, destinationFile, destination, std::ios::out | std::ios::binary);
    if (opened == Destination::source) {
        std::cout << "Error! The source and the destination are the same file." << std::endl;
        return 0;
    }
    if (opened == Destination::failed) {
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
    } else if (source.bad()) {
        std::cout << "Error! The source file could not be read." << std::endl;
    }
    source.close();
    return 0;
}
