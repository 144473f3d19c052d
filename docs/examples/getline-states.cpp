// getline-states: what std::getline returns and which state flags it sets, call by call, on three files.
#include <fstream>
#include <iostream>
#include <string>

void showFlags(const std::ios& stream)
{
    std::cout << "good=" << stream.good() << " eof=" << stream.eof() << " fail=" << stream.fail()
              << " bad=" << stream.bad() << std::endl;
}

void readLines(const char* name, const char* content)
{
    std::ofstream(name, std::ios::binary) << content;
    std::cout << "== " << name << std::endl;
    std::ifstream file(name);
    std::cout << "after open: ";
    showFlags(file);
    std::string line;
    // One call more than the file has lines: the last one shows how the end is reported.
    for (int call = 1;; ++call) {
        const bool delivered = static_cast<bool>(std::getline(file, line));
        std::cout << "call " << call << ": returns " << (delivered ? "true " : "false") << " line=\"" << line
                  << "\" ";
        showFlags(file);
        if (!delivered) {
            return;
        }
    }
}

int main()
{
    readLines("final-newline.txt", "one\ntwo\n");
    readLines("no-final-newline.txt", "one\ntwo");
    readLines("empty.txt", "");
    return 0;
}
