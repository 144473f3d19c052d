// Wrong: skips every empty line, not only the one after the end.

// showlines: prints the text file "maxims.txt" line by line.
#include <fstream>
#include <iostream>
#include <string>

#include "console.h"
#include "file_names.h"
#include "read_errors.h"

int main()
{
    std::ios::sync_with_stdio(false);  // std::cout keeps a buffer of its own, which is faster
    useUtf8Console();  // text in any language; second, as the line above resets std::cout's buffer

    std::string line;
    std::fstream file;

    file.open("maxims.txt", std::ios::in);
    const FileAtOpen maxims("maxims.txt");  // to know the file again at its end
    if (file.fail() || isFolder("maxims.txt")) {  // a folder opens like a file on some systems
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    // Shown into itself, the text would grow as fast as it is read, or be written over: refused.
    if (isStandardOutput(maxims)) {
        sayOnStandardError("Error! The output is the file to be shown.", maxims);
        return 0;
    }

    // The loop waits for the end of the file, and stops once the output can no longer be written.
    while (std::cout && !file.eof()) {
        std::getline(file, line);
        if (!line.empty()) {
            std::cout << line << std::endl;
        }
    }
    // Some libraries answer a read that fails as they answer the end, so the end is checked.
    if (file.bad() || (file.eof() && !readReachedEnd(file, maxims, std::ios::in))) {
        std::cout << "Error! The file could not be read." << std::endl;
    }
    file.close();
    return 0;
}
