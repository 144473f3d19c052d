// number-then-line: >> leaves the newline after a number, so the getline after it reads an empty line.
#include <fstream>
#include <iostream>
#include <string>

int main()
{
    std::ofstream("order.txt") << "3\nthree apples\n";

    std::ifstream file("order.txt");
    int count = 0;
    std::string line;
    file >> count;
    std::getline(file, line);
    std::cout << ">> then getline:          count=" << count << " line=\"" << line << "\"" << std::endl;

    file.close();
    file.open("order.txt");
    file >> count;
    // std::ws takes the blanks and the newline that >> left, so getline starts on the next line.
    std::getline(file >> std::ws, line);
    std::cout << ">> then getline after ws: count=" << count << " line=\"" << line << "\"" << std::endl;
    return 0;
}
