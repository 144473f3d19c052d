// command-line: a file name taken from the command line, argv[1], with the case of none handled.
#include <fstream>
#include <iostream>
#include <string>

// What main does with its arguments: argv[0] names the program, argv[1] is the first word after it.
int countLines(int argc, const char* const argv[])
{
    if (argc < 2) {
        std::cout << "  no file named: usage: countlines FILE" << std::endl;
        return 1;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::cout << "  " << argv[1] << ": cannot be opened" << std::endl;
        return 1;
    }
    int lines = 0;
    std::string line;
    while (std::getline(file, line)) {
        ++lines;
    }
    std::cout << "  " << argv[1] << ": " << lines << (lines == 1 ? " line" : " lines") << std::endl;
    return 0;
}

int main(int argc, char* argv[])
{
    std::ofstream("notes.txt") << "one\ntwo\nthree\n";
    std::ofstream("my notes.txt") << "one\n";
    // The run's own arguments (none here), then the lists a shell would make of three command lines.
    std::cout << "this run, with " << argc - 1 << " arguments:" << std::endl;
    countLines(argc, argv);
    const char* const typedNotes[] = {"countlines", "notes.txt"};
    const char* const typedMissing[] = {"countlines", "missing.txt"};
    const char* const typedQuoted[] = {"countlines", "my notes.txt"};
    std::cout << "countlines notes.txt:" << std::endl;
    countLines(2, typedNotes);
    std::cout << "countlines missing.txt:" << std::endl;
    countLines(2, typedMissing);
    std::cout << "countlines \"my notes.txt\" (the quotes keep the blank inside one argument):" << std::endl;
    countLines(2, typedQuoted);
    return 0;
}
