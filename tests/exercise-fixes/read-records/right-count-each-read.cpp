// Right: each read's count compared with a record's size, in a loop that breaks.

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
    std::streamsize got = 0;
    for (;;) {
        file.read(reinterpret_cast<char*>(&point), sizeof(Point));
        got = file.gcount();
        if (got != static_cast<std::streamsize>(sizeof(Point))) {
            break;
        }
        point.print();
        ++records;
    }
    std::cout << records << " records, " << got << " bytes left over" << std::endl;
    file.close();
    return 0;
}
