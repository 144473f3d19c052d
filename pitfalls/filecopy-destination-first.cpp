// The naive filecopy, kept to show its fault: the destination opened before the source is checked.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "copycheck.h"
#include "platform.h"

int main()
{
    // Windows console: names typed in any language; nothing elsewhere.
    useConsoleCharacters();

    std::string sourceName;
    std::string destinationName;

    // Flushed before each answer is read, though std::cin, tied to std::cout, would flush it too.
    std::cout << "Enter the source file => " << std::flush;
    std::getline(std::cin, sourceName);
    std::cout << "Enter the destination file => " << std::flush;
    std::getline(std::cin, destinationName);

    // Larger stream buffers than the default mean fewer reads and writes of the disk. Each
    // is offered before its file is opened, when libstdc++ takes it, and again after, before
    // a byte moves, when MSVC's library takes it (libc++ takes it either time).
    static char sourceBuffer[1 << 17];
    static char destinationBuffer[1 << 17];
    std::fstream source;
    std::fstream destination;
    source.rdbuf()->pubsetbuf(sourceBuffer, sizeof sourceBuffer);
    destination.rdbuf()->pubsetbuf(destinationBuffer, sizeof destinationBuffer);

    // naive: the destination is opened, and so emptied, before the source is checked
    // The typed names are UTF-8; on Windows a path made straight from their bytes would
    // name another file, or none, and the same-file check below would look at the wrong one.
    const std::filesystem::path sourcePath = utf8Path(sourceName);
    const std::filesystem::path destinationPath = utf8Path(destinationName);
    std::error_code ignored;
    // Binary mode for both files: on Windows, text mode would end the copy at a Ctrl-Z byte
    // and give each lone LF a CR (or, with the source alone in text mode, drop each CR LF's CR).
    {
        // A new destination gets no permission that the source lacks, from its creation on.
        const CreationMask sourcePermissionsOnly(sourcePath);
        destination.open(destinationPath, std::ios::out | std::ios::binary);  // naive: empties it at once
    }
    source.open(sourcePath, std::ios::in | std::ios::binary);
    source.rdbuf()->pubsetbuf(sourceBuffer, sizeof sourceBuffer);
    if (source.fail() || std::filesystem::is_directory(sourcePath, ignored)) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    // Compares the files themselves, so "./name", a hard link and a symbolic link count too.
    if (sameFile(sourcePath, destinationPath)) {
        std::cout << "Error! The source and the destination are the same file." << std::endl;
        return 0;
    }

    // naive: this first read comes after the destination was opened, and so emptied.
    // peek() keeps the byte in the buffer for the copy and turns libstdc++'s exception from a
    // failed read into the bad state.
    std::streambuf& sourceBytes = *source.rdbuf();
    const bool sourceEmpty = source.peek() == EOF;
    if (source.bad() ||
        (sourceEmpty && !readReachedEnd(sourceBytes, sourcePath, std::ios::in | std::ios::binary))) {
        std::cout << "Error! The source file could not be read." << std::endl;
        return 0;
    }

    // naive: the open above has already made the file that a link to nowhere pointed to, so
    // this check finds the file there and refuses nothing.
    if (std::filesystem::is_symlink(destinationPath, ignored) &&
        !std::filesystem::exists(destinationPath, ignored)) {
        std::cout << "Error! The destination file could not be written." << std::endl;
        return 0;
    }
    // naive: the destination was opened above, before the source was checked and read
    destination.rdbuf()->pubsetbuf(destinationBuffer, sizeof destinationBuffer);
    if (destination.fail()) {
        std::cout << "Error! The destination file could not be written." << std::endl;
        return 0;
    }

    // One byte per read and one per write, straight on the stream buffers: the stream-level
    // get() and put() would build a sentry and make an out-of-line call for every byte.
    bool readFailed = false;
    bool writeFailed = false;
    try {
        std::streambuf& destinationBytes = *destination.rdbuf();
        for (int byte = sourceBytes.sbumpc(); byte != EOF; byte = sourceBytes.sbumpc()) {
            if (destinationBytes.sputc(std::char_traits<char>::to_char_type(byte)) == EOF) {
                writeFailed = true;
                break;
            }
        }
    } catch (const std::exception&) {
        readFailed = true;  // libstdc++'s file buffer throws from a failed refill
    }
    // Other file buffers answer a failed refill with end-of-file, as at the real end.
    if (!readFailed && !writeFailed && !sourceEmpty) {
        readFailed = !readReachedEnd(sourceBytes, sourcePath, std::ios::in | std::ios::binary);
    }

    source.close();
    destination.close();  // writes what is still buffered, so a full disk may show only here
    if (writeFailed || destination.fail()) {
        std::cout << "Error! The destination file could not be written." << std::endl;
    } else if (readFailed) {
        std::cout << "Error! The source file could not be read." << std::endl;
    }
    return 0;
}
