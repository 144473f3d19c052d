// Wrong: the count rounded up, so the bytes of a short last record are taken for a record.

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
    // The records all have one size, so their count is the file's size divided by it; the
    // bytes of a short last record make no record.
    const std::streamoff recordSize = sizeof(Point);
    file.seekg(0, std::ios::end);
    const std::streamoff records = (static_cast<std::streamoff>(file.tellg()) + recordSize - 1) / recordSize;
    std::cout << "Whole records in points.txt: " << records << std::endl;

    // A std::streamoff, as a file may hold more records than an int can count.
    std::streamoff number = -1;
    std::cout << "Enter the record number, 0 first => " << std::flush;
    if (!(std::cin >> number) || number < 0 || number >= records) {
        std::cout << "Error! There is no such record." << std::endl;
        return 0;
    }
    // Record K begins K records from the start; nothing before it is read.
    Point point;
    file.seekg(number * recordSize);
    file.read(reinterpret_cast<char*>(&point), sizeof(Point));
    point.print();
    return 0;
}
