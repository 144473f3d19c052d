// open-if-exists: a file opened only if it is there, and one made only if it is not.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main()
{
    std::ofstream("notes.txt") << "my notes\n";

    // Only if it is there: in|out opens no file that is missing, makes none, and empties none.
    std::fstream notes("notes.txt", std::ios::in | std::ios::out);
    std::fstream missing("missing.txt", std::ios::in | std::ios::out);
    std::cout << "in|out on notes.txt: opened = " << notes.is_open()
              << "; on missing.txt: opened = " << missing.is_open()
              << ", made = " << std::filesystem::exists("missing.txt") << std::endl;
    notes.close();
    std::ifstream kept("notes.txt");
    std::string line;
    std::getline(kept, line);
    std::cout << "notes.txt still holds \"" << line << "\"" << std::endl;

    // Only if it is not there: a C++17 stream has no such mode (C++23 adds std::ios::noreplace).
    // A look first leaves a moment in which another program may make the file.
    for (const char* name : {"notes.txt", "new.txt"}) {
        if (std::filesystem::exists(name)) {
            std::cout << name << " is there: left alone" << std::endl;
        } else {
            std::ofstream(name) << "a new file\n";
            std::cout << name << " was not there: made" << std::endl;
        }
    }
    return 0;
}
