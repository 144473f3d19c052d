// word-pieces: getline into a char buffer of 81 with a word of 85 letters: gcount(), the flags, clear().
#include <fstream>
#include <iostream>
#include <string>

int main()
{
    std::ofstream("words.txt", std::ios::binary) << "short " << std::string(80, 'A') << "BCDEF end";
    std::ifstream file("words.txt");
    char word[81];  // up to 80 characters and the terminating null
    for (int call = 1; file.good(); ++call) {
        file.getline(word, sizeof word, ' ');
        std::cout << "call " << call << ": gcount=" << file.gcount() << " stored=\"" << word
                  << "\" good=" << file.good() << " eof=" << file.eof() << " fail=" << file.fail()
                  << " bad=" << file.bad() << std::endl;
        // A full buffer with the word still going on: failbit alone, which clear() takes away.
        if (file.fail() && !file.eof() && !file.bad()) {
            file.clear();
            std::cout << "        clear(): good=" << file.good() << std::endl;
        }
    }
    return 0;
}
