// loop-forms: one file read to its end by line, by word and by character, and by the eof loop that takes a
// turn too many.
#include <fstream>
#include <iostream>
#include <string>

// A character as the run shows it: a newline as \n, a blank as ' '.
std::string shown(char c)
{
    if (c == '\n') {
        return "\\n";
    }
    return c == ' ' ? "' '" : std::string(1, c);
}

int main()
{
    std::ofstream("data.txt", std::ios::binary) << "one two\nthree\n";
    std::cout << "data.txt holds \"one two\\nthree\\n\"" << std::endl;
    {
        std::ifstream file("data.txt");
        std::string line;
        std::string got;
        int turns = 0;
        while (std::getline(file, line)) {
            got += " \"" + line + "\"";
            ++turns;
        }
        std::cout << "while (std::getline(file, line)): " << turns << " turns:" << got << std::endl;
    }
    {
        std::ifstream file("data.txt");
        std::string word;
        std::string got;
        int turns = 0;
        while (file >> word) {
            got += " \"" + word + "\"";
            ++turns;
        }
        std::cout << "while (file >> word):             " << turns << " turns:" << got << std::endl;
    }
    {
        std::ifstream file("data.txt");
        char c = 0;
        std::string got;
        int turns = 0;
        while (file.get(c)) {
            got += " " + shown(c);
            ++turns;
        }
        std::cout << "while (file.get(c)):              " << turns << " turns:" << got << std::endl;
    }
    {
        // The eof loop: eof() turns true only after a read has met the end, so the turn after
        // the last line still runs, its getline finds nothing, and the body uses the empty line.
        std::ifstream file("data.txt");
        std::string line;
        std::string got;
        int turns = 0;
        while (!file.eof()) {
            std::getline(file, line);
            got += " \"" + line + "\"";
            ++turns;
        }
        std::cout << "while (!file.eof()), a getline in it: " << turns << " turns:" << got
                  << "  (one too many)" << std::endl;
    }
    return 0;
}
