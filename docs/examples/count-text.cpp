// count-text: the characters, words and lines of a text counted in one pass of get().
#include <cctype>
#include <fstream>
#include <iostream>
#include <string>

int main()
{
    std::ofstream("text.txt") << "one two\nthree  four five\n\nsix";

    std::ifstream in("text.txt");
    long characters = 0;
    long words = 0;
    long newlines = 0;
    bool inWord = false;
    for (char c = 0; in.get(c);) {
        ++characters;
        newlines += c == '\n' ? 1 : 0;
        // A word begins where a character that is not a blank follows a blank, or the start.
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        words += !blank && !inWord ? 1 : 0;
        inWord = !blank;
    }
    std::cout << characters << " characters, " << words << " words, " << newlines << " newlines" << std::endl;

    // Lines as getline counts them: a last line without a newline is one too.
    std::ifstream again("text.txt");
    long lines = 0;
    for (std::string line; std::getline(again, line);) {
        ++lines;
    }
    std::cout << lines << " lines by getline" << std::endl;
    return 0;
}
