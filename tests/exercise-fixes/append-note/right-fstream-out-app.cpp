// Right: an fstream opened for output and appending, asked after its close.

// append-note: adds the line the user types to the end of the text file "notes.txt", the
// lines already there kept.
#include <fstream>
#include <iostream>
#include <string>

int main()
{
    std::string note;
    std::cout << "Enter your note => " << std::flush;
    if (!std::getline(std::cin, note)) {
        std::cout << "Error! No note was typed." << std::endl;
        return 0;
    }

    std::fstream file("notes.txt", std::ios::out | std::ios::app);
    file << note << '\n';
    file.close();
    if (!file) {
        std::cout << "Error! notes.txt could not be written." << std::endl;
    } else {
        std::cout << "Added to notes.txt." << std::endl;
    }
    return 0;
}
