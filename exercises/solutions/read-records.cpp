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

    Point point;
    int records = 0;
    // read() of a whole record succeeds. One that meets the end before its 8 bytes fails,
    // which ends the loop, and gcount() tells how many bytes it did get: those are left over.
    while (file.read(reinterpret_cast<char*>(&point), sizeof(Point))) {
        point.print();
        ++records;
    }
    std::cout << records << " records, " << file.gcount() << " bytes left over" << std::endl;
    file.close();
    return 0;
}
