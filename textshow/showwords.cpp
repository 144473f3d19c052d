// showwords: prints the text file "demofile.txt" one word per line; only a space separates words.
#include <fstream>
#include <iostream>

#include "console.h"
#include "file_names.h"
#include "read_errors.h"

bool openFileIn(std::fstream& file, char* name)
{
    file.open(name, std::ios::in);
    return !file.fail() && !isFolder(name);  // a folder opens like a file on some systems
}

void showContents(std::fstream& file)
{
    char word[81];  // up to 80 characters and the terminating null
    bool inLongWord = false;  // a word longer than the buffer comes in pieces, printed on one line
    // Each piece is printed by its count, gcount(), not as a C string, so a NUL byte prints too.
    while (std::cout) {
        file.getline(word, sizeof word, ' ');
        // A full buffer, with the word still going on, sets failbit alone: print it, and read on.
        if (file.rdstate() == std::ios::failbit) {
            std::cout.write(word, file.gcount());
            inLongWord = true;
            file.clear();
            continue;
        }
        // gcount() counts the space that ended a word too, which is not stored; the stream stays
        // good only when a space ended the word. So an empty word between two spaces counts 1.
        if (file.gcount() > 0 || inLongWord) {
            std::cout.write(word, file.gcount() - (file.good() ? 1 : 0)) << std::endl;
        }
        inLongWord = false;
        if (!file.good()) {
            return;  // the end of the file, or a read that failed, after which eof() may never come
        }
    }
}

int main()
{
    std::ios::sync_with_stdio(false);  // std::cout keeps a buffer of its own, which is faster
    useUtf8Console();  // text in any language; second, as the line above resets std::cout's buffer
    std::fstream file;
    char fileName[] = "demofile.txt";
    if (!openFileIn(file, fileName)) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    const FileAtOpen demo(fileName);  // to know the file again at its end
    // Shown into itself, the text would grow as fast as it is read, or be written over: refused.
    if (isStandardOutput(demo)) {
        sayOnStandardError("Error! The output is the file to be shown.", demo);
        return 0;
    }
    std::cout << "File is successfully opened!" << std::endl;
    std::cout << "Now reading data from the file" << std::endl;
    showContents(file);
    // Some libraries answer a read that fails as they answer the end, so the end is checked.
    if (file.bad() || (file.eof() && !readReachedEnd(file, demo, std::ios::in))) {
        std::cout << "Error! The file could not be read." << std::endl;
    }
    std::cout << "\nDone..." << std::endl;
    file.close();
    return 0;
}
