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
    // TODO: find the count of whole records from the file's size, without reading them.
    long long records = 0;
    std::cout << "Whole records in points.txt: " << records << std::endl;

    long long number = -1;
    std::cout << "Enter the record number, 0 first => " << std::flush;
    // TODO: refuse a number that is not typed, is below 0, or names no whole record.
    if (!(std::cin >> number)) {
        std::cout << "Error! There is no such record." << std::endl;
        return 0;
    }
    // TODO: move the read position to where that record begins, and read it into point.
    Point point;
    point.print();
    return 0;
}
