// Wrong: never asks the last read: 0 bytes left over, whatever it got.

// read-records: reads the point records of "points.txt" until one is short, prints each, then
// how many there were and how many bytes were left over.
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

    int records = 0;
    Point point;
    while (file.read(reinterpret_cast<char*>(&point), sizeof(Point))) {
        point.print();
        ++records;
    }
    std::cout << records << " records, " << 0 << " bytes left over" << std::endl;
    file.close();
    return 0;
}
