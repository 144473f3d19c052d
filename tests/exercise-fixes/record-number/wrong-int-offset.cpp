// Wrong: an int for the number and the offset: past 2 GiB the seek goes wrong.

// record-number: prints how many whole records "points.txt" holds, then the record whose number is typed.
#include <fstream>
#include <iostream>

#include "point.h"

int main()
{
    std::ifstream file("points.txt", std::ios::binary);
    if (!file) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    file.seekg(0, std::ios::end);
    const long long records = file.tellg() / static_cast<long long>(sizeof(Point));
    std::cout << "Whole records in points.txt: " << records << std::endl;

    int number = -1;
    std::cout << "Enter the record number, 0 first => " << std::flush;
    if (!(std::cin >> number) || number < 0 || number >= records) {
        std::cout << "Error! There is no such record." << std::endl;
        return 0;
    }
    Point point;
    file.seekg(number * static_cast<int>(sizeof(Point)));
    file.read(reinterpret_cast<char*>(&point), sizeof(Point));
    point.print();
    return 0;
}
