// Right: each piece made a std::string of its count.

// showwords: prints the text file "demofile.txt" one word per line; only a space separates words.
#include <fstream>
#include <iostream>

#include "console.h"
#include "file_names.h"
#include "read_errors.h"
#include "word_pieces.h"

int main()
{
    std::ios::sync_with_stdio(false);  // std::cout keeps a buffer of its own, which is faster
    useUtf8Console();  // text in any language; second, as the line above resets std::cout's buffer
    std::fstream file;
    const char fileName[] = "demofile.txt";
    file.open(fileName, std::ios::in);
    if (file.fail() || isFolder(fileName)) {  // a folder opens like a file on some systems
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

    // Each getline stores the word up to the next space, or as much of it as the buffer holds,
    // and gcount() says how many characters it took from the file.
    char word[81];  // up to 80 characters and the terminating null
    bool wordGoesOn = false;  // pieces of a word longer than the buffer printed, its line not ended
    while (std::cout) {
        file.getline(word, sizeof word, ' ');
        // A full buffer: print the piece, and clear() failbit, or the next getline would do nothing.
        if (bufferFilledMidWord(file)) {
            std::cout << std::string(word, static_cast<std::size_t>(file.gcount()));
            wordGoesOn = true;
            file.clear();
            continue;
        }
        // A call that took nothing, at the end right after a space, ends no word.
        if (file.gcount() > 0 || wordGoesOn) {
            const std::streamsize length = file.good() ? file.gcount() - 1 : file.gcount();
            std::cout << std::string(word, static_cast<std::size_t>(length)) << std::endl;
        }
        wordGoesOn = false;
        if (!file.good()) {
            break;  // the end of the file, or a read that failed, after which eof() may never come
        }
    }

    // Some libraries answer a read that fails as they answer the end, so the end is checked.
    if (file.bad() || (file.eof() && !readReachedEnd(file, demo, std::ios::in))) {
        std::cout << "Error! The file could not be read." << std::endl;
    }
    std::cout << "\nDone..." << std::endl;
    file.close();
    return 0;
}
