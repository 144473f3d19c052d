// name-with-blanks: a typed file name read with >> stops at its first blank; std::getline takes it all.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// The name as the read gives it, and whether a file of that name opens.
void tryName(const char* how, const std::string& name)
{
    const std::ifstream file(name);
    std::cout << how << "\"" << name << "\", " << (file.is_open() ? "opens" : "does not open") << std::endl;
}

int main()
{
    std::ofstream("my notes.txt") << "notes\n";

    // Each stands for what the user types: the name, then Enter.
    std::istringstream typed("my notes.txt\n");
    std::string name;
    typed >> name;
    tryName("typed >> name:             ", name);

    std::istringstream typedAgain("my notes.txt\n");
    std::getline(typedAgain, name);
    tryName("std::getline(typed, name): ", name);
    return 0;
}
