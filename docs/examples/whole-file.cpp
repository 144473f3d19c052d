// whole-file: a whole file read into one std::string, by copying its stream buffer into a string stream.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// The text with each newline shown as \n.
std::string shown(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        result += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return result;
}

int main()
{
    std::ofstream("notes.txt", std::ios::binary) << "one\ntwo\n\nthree";

    // Binary mode, so the string holds the bytes of the file as they are, on Windows too.
    std::ifstream file("notes.txt", std::ios::binary);
    std::ostringstream copy;
    copy << file.rdbuf();
    const std::string text = copy.str();
    std::cout << "copy << file.rdbuf(): " << text.size() << " characters, \"" << shown(text) << "\""
              << std::endl;

    // With nothing to copy, << sets failbit on the string stream, though the read went well.
    std::ofstream("empty.txt").close();
    std::ifstream empty("empty.txt", std::ios::binary);
    std::ostringstream nothing;
    nothing << empty.rdbuf();
    std::cout << "an empty file, copy << file.rdbuf(): " << nothing.str().size()
              << " characters, and copy.fail() = " << nothing.fail() << std::endl;
    return 0;
}
