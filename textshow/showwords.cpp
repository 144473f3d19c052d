// showwords: prints the text file "demofile.txt" one word per line; only a space separates words.
#include <fstream>
#include <iostream>

#include "console.h"
#include "file_names.h"
#include "read_errors.h"

void showContents(std::fstream& file)
{
    char word[81];  // up to 80 characters and the terminating null
    bool wordIsOpen = false;  // the first pieces of a long word are printed, its line not ended
    // The pieces are written by their count, not as C strings: a NUL byte is a character of the
    // word like any other. Once the output can no longer be written, nothing more is read.
    while (std::cout) {
        file.getline(word, sizeof word, ' ');
        // A full buffer with the word still going on sets failbit alone: print this piece,
        // clear the state and read the rest of the same word.
        if (file.rdstate() == std::ios::failbit) {
            std::cout.write(word, file.gcount());
            wordIsOpen = true;
            file.clear();
            continue;
        }
        // gcount() counts the space that ended a word, taken but not stored, so an empty word
        // still delivered something; a read still good afterwards is one that a space ended.
        if (file.gcount() > 0 || wordIsOpen) {
            const std::streamsize stored = file.gcount() - (file.good() ? 1 : 0);
            std::cout.write(word, stored) << std::endl;
        }
        wordIsOpen = false;
        // The end of the file, or a read that failed: a wait for eof() alone might never end.
        if (!file.good()) {
            return;
        }
    }
}

int main()
{
    useConsoleForText();  // text in any language, each line flushed as it is printed
    std::fstream file;
    file.open("demofile.txt", std::ios::in);
    const OpenedFile demo("demofile.txt");  // to know the file again at its end
    if (file.fail() || demo.isFolder()) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    // Shown into itself, the text would grow as fast as it is read.
    if (isStandardOutput(demo)) {
        std::cout << "Error! The output is the file to be shown." << std::endl;
        return 0;
    }
    std::cout << "File is successfully opened!" << std::endl;
    std::cout << "Now reading data from the file" << std::endl;

    showContents(file);
    // A read that failed is marked bad, or taken for the end of the file, which is looked at again.
    if (file.bad() || (file.eof() && !readReachedEnd(file, demo, std::ios::in))) {
        std::cout << "Error! The file could not be read." << std::endl;
    }
    std::cout << "\nDone..." << std::endl;
    file.close();
    return 0;
}
