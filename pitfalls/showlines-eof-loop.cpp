// The naive showlines, kept to show its fault: a loop that waits for the end of the file.
#include <fstream>
#include <iostream>
#include <string>

#include "console.h"
#include "file_names.h"
#include "read_errors.h"

int main()
{
    useConsoleForText();  // text in any language, each line flushed as it is printed

    std::string line;
    std::fstream file;

    file.open("maxims.txt", std::ios::in);
    const OpenedFile maxims("maxims.txt");  // to know the file again at its end
    if (file.fail() || maxims.isFolder()) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    // Shown into itself, the text would grow as fast as it is read, and never end.
    if (isStandardOutput(maxims)) {
        std::cout << "Error! The output is the file to be shown." << std::endl;
        return 0;
    }

    // The loop waits for the end of the file, and stops once the output can no longer be written.
    // naive: after a final newline the getline that meets the end delivers nothing, and an
    // empty line is printed for it; with libstdc++ a read that fails never sets the end.
    while (std::cout && !file.eof()) {
        std::getline(file, line);
        std::cout << line << std::endl;
    }
    // A read that failed is marked bad, or taken for the end of the file, which is looked at again.
    if (file.bad() || (file.eof() && !readReachedEnd(file, maxims, std::ios::in))) {
        std::cout << "Error! The file could not be read." << std::endl;
    }
    file.close();
    return 0;
}
