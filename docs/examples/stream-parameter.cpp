// stream-parameter: a stream passed to a function by reference, and one kept in a class.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

// Any input stream, by reference: a stream cannot be copied, and the function reads the
// caller's own. std::istream takes a file stream and a string stream alike.
int countLines(std::istream& in)
{
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    return lines;
}

// A class that keeps its file open while it lasts; its destructor closes it.
class Log {
public:
    explicit Log(const std::string& name) : file(name, std::ios::app) {}
    void add(const std::string& line)
    {
        file << line << '\n';
    }

private:
    std::ofstream file;
};

int main()
{
    {
        Log log("log.txt");
        log.add("started");
        log.add("stopped");
    }  // log.txt closed here, its lines written

    std::ifstream in("log.txt");
    std::cout << "log.txt: " << countLines(in) << " lines" << std::endl;
    std::istringstream text("one\ntwo\nthree\n");
    std::cout << "a string stream: " << countLines(text) << " lines" << std::endl;

    // std::ifstream copy = in; would not compile: the copy constructor is deleted. A move
    // hands the open file over: the new stream reads on from where the old one was, and the
    // old one is left with no file.
    std::ifstream first("log.txt");
    std::string line;
    std::getline(first, line);
    std::ifstream moved = std::move(first);
    std::getline(moved, line);
    std::cout << "after the move, the next line: " << line << std::endl;
    return 0;
}
