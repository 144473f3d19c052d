// The naive showwords, kept to show its fault: each word printed as a C string.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "copycheck.h"
#include "platform.h"

bool openFileIn(std::fstream& file, char* name)
{
    file.open(name, std::ios::in);
    std::error_code ignored;
    // A directory opens like a file on some systems, but it holds no words to show.
    return !file.fail() && !std::filesystem::is_directory(name, ignored);
}

void showContents(std::fstream& file)
{
    char word[81];  // up to 80 characters and the terminating null
    bool wordIsOpen = false;  // the first pieces of a long word are printed, its line not ended

    // naive: the pieces are printed as C strings, so each ends at its first NUL byte. Once the
    // output can no longer be written, nothing more is read.
    while (std::cout) {
        file.getline(word, sizeof word, ' ');
        // A full buffer with the word still going on sets failbit alone: print this piece,
        // clear the state and read the rest of the same word.
        if (file.rdstate() == std::ios::failbit) {
            std::cout << word;  // naive: up to the first NUL, not the gcount() characters read
            wordIsOpen = true;
            file.clear();
            continue;
        }
        // gcount() counts the space that ended a word, so an empty word still delivered
        // something; a read still good afterwards is one that a space ended, and the space
        // was taken but not stored.
        if (file.gcount() > 0 || wordIsOpen) {
            std::cout << word << std::endl;  // naive: up to the first NUL, and the rest is lost
        }
        wordIsOpen = false;
        // The end of the file, or a read that failed: waiting for eof() alone would never end
        // on a read that fails before the end with libstdc++, where it marks no end of file.
        if (!file.good()) {
            return;
        }
    }
}

int main()
{
    // Unsynchronized, libstdc++'s std::cout keeps a buffer of its own instead of handing every
    // piece to C's stdio (libc++ and MSVC's library go on as before); each line is still flushed.
    std::ios::sync_with_stdio(false);
    // Windows console: text in any language shown as its characters; nothing elsewhere.
    useConsoleCharacters();

    std::fstream file;
    char fileName[] = "demofile.txt";

    if (!openFileIn(file, fileName)) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    std::cout << "File is successfully opened!" << std::endl;
    std::cout << "Now reading data from the file" << std::endl;

    showContents(file);
    // A read that failed: libstdc++ marks it bad, while libc++ and MSVC's library take it for
    // the end of the file, looked at again.
    if (file.bad() || (file.eof() && !readReachedEnd(*file.rdbuf(), fileName, std::ios::in))) {
        std::cout << "Error! The file could not be read." << std::endl;
    }

    std::cout << "\nDone..." << std::endl;
    file.close();
    return 0;
}
