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

    // Opened to append: the file is created if it is not there, nothing in it is emptied, and
    // every write goes to its end. Text mode, as for any text: each '\n' is written as the
    // system's line end.
    std::ofstream file("notes.txt", std::ios::app);
    file << note << '\n';
    file.close();  // writes what is still buffered, so a full disk may show only here
    if (file.fail()) {
        std::cout << "Error! notes.txt could not be written." << std::endl;
    } else {
        std::cout << "Added to notes.txt." << std::endl;
    }
    return 0;
}
