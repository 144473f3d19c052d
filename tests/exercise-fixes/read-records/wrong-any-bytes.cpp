// Wrong: counts a read that got some bytes as a record: a short record is printed too.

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
    while (file) {
        file.read(reinterpret_cast<char*>(&point), sizeof(Point));
        if (file.gcount() > 0) {
            point.print();
            ++records;
        }
    }
    std::cout << records << " records, " << file.gcount() << " bytes left over" << std::endl;
    file.close();
    return 0;
}
