// numbers-as-text: numbers written as text with <<, read back with >> into a vector and with getline.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// Reads numbers with >> until a read fails, and says where the reading stopped.
void readNumbers(const char* name)
{
    std::ifstream in(name);
    std::vector<int> numbers;
    int number = 0;
    while (in >> number) {
        numbers.push_back(number);
    }
    std::cout << ">> from " << name << " into a vector:";
    for (const int n : numbers) {
        std::cout << ' ' << n;
    }
    std::cout << "; then eof=" << in.eof() << " fail=" << in.fail() << std::endl;
}

int main()
{
    {
        // << writes each number as its digits, and nothing between them unless told.
        std::ofstream out("numbers.txt");
        out << 3 << ' ' << -14 << ' ' << 159 << '\n' << 26 << '\n';
    }
    readNumbers("numbers.txt");

    std::ifstream in("numbers.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::cout << "getline from numbers.txt: \"" << line << "\"" << std::endl;
    }

    // A word among the numbers: >> fails there, before the end, so eof() is still false.
    std::ofstream("mixed.txt") << "1 2 three 4\n";
    readNumbers("mixed.txt");
    // A sign with no digits at the very end: >> meets the end while it looks for them, so
    // eof() is true there too, though the read stopped at what is not a number.
    std::ofstream("sign.txt") << "1 2 -";
    readNumbers("sign.txt");
    return 0;
}
