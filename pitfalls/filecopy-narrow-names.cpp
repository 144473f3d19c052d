// The naive filecopy, kept to show its fault: the typed names used as they are.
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

    // The source is checked before the destination is opened, because opening the
    // destination empties it: a copy that cannot go ahead must leave it untouched.
    // The typed names are UTF-8, and the paths are made straight from their bytes.
    const std::filesystem::path sourcePath = sourceName;  // naive: on Windows each byte becomes a character
    const std::filesystem::path destinationPath = destinationName;
    std::error_code ignored;
    // Binary mode for both files: on Windows, text mode would end the copy at a Ctrl-Z byte
    // and give each lone LF a CR (or, with the source alone in text mode, drop each CR LF's CR).
    source.open(sourceName, std::ios::in | std::ios::binary);  // naive: by the name, the checks by the path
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

    // The first read, before the destination is opened: a source that fails at its first byte
    // leaves no destination, and one that waits for it (a pipe with nothing in it, a serial
    // device) leaves the destination as it was while it waits. peek() keeps the byte in the
    // buffer for the copy and turns libstdc++'s exception from a failed read into the bad state.
    std::streambuf& sourceBytes = *source.rdbuf();
    const bool sourceEmpty = source.peek() == EOF;
    if (source.bad() ||
        (sourceEmpty && !readReachedEnd(sourceBytes, sourcePath, std::ios::in | std::ios::binary))) {
        std::cout << "Error! The source file could not be read." << std::endl;
        return 0;
    }

    // A symbolic link that leads nowhere would have the copy made wherever it points, in a
    // folder perhaps of another user's choosing: it is refused, as cp refuses it. A link to
    // an existing file is written through.
    if (std::filesystem::is_symlink(destinationPath, ignored) &&
        !std::filesystem::exists(destinationPath, ignored)) {
        std::cout << "Error! The destination file could not be written." << std::endl;
        return 0;
    }
    {
        // A new destination gets no permission that the source lacks, from its creation on.
        const CreationMask sourcePermissionsOnly(sourcePath);
        destination.open(destinationName, std::ios::out | std::ios::binary);  // naive: by the name
    }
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
