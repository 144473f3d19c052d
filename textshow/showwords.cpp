// showwords: prints the text file "demofile.txt" one word per line; only a space separates words.
#include <fstream>
#include <iostream>

#include "console.h"
#include "file_names.h"
#include "read_errors.h"

bool openFileIn(std::fstream& file, char* name)
{
    file.open(name, std::ios::in);
    return !file.fail() && !isFolder(name);
}

void showContents(std::fstream& file)
{
    char word[81];  // up to 80 characters and the terminating null
    bool wordIsOpen = false;  // the first pieces of a long word are printed, its line not ended
    // Pieces go out by their count, not as C strings: a NUL byte is a character like any other.
    while (std::cout) {
        file.getline(word, sizeof word, ' ');
        // A full buffer, the word still going on, sets failbit alone: print it, read on.
        if (file.rdstate() == std::ios::failbit) {
            std::cout.write(word, file.gcount());
            wordIsOpen = true;
            file.clear();
            continue;
        }
        // gcount() counts the space that ended a word, taken but not stored, so an empty word
        // still delivered something; a read still good afterwards is one that a space ended.
        if (file.gcount() > 0 || wordIsOpen) {
            std::cout.write(word, file.gcount() - (file.good() ? 1 : 0)) << std::endl;
        }
        wordIsOpen = false;
        if (!file.good()) {
            return;  // the end of the file, or a read that failed: eof() alone might never come
        }
    }
}

int main()
{
    useConsoleForText();  // text in any language, each line flushed as it is printed
    std::fstream file;
    char fileName[] = "demofile.txt";
    if (!openFileIn(file, fileName)) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    const OpenedFile demo(fileName);  // to know the file again at its end
    // Shown into itself, the text would grow as fast as it is read, or be written over. So not
    // a byte goes to standard output, and the refusal goes to standard error, unless that too
    // is the text.
    if (isStandardOutput(demo)) {
        if (!isStandardError(demo)) {
            std::cerr << "Error! The output is the file to be shown." << std::endl;
        }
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
