// Wrong: writes no newline after the note: the next one is added to its line.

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

    std::ofstream file("notes.txt", std::ios::app);
    file << note;
    file.close();
    if (file.fail()) {
        std::cout << "Error! notes.txt could not be written." << std::endl;
    } else {
        std::cout << "Added to notes.txt." << std::endl;
    }
    return 0;
}
