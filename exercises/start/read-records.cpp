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
    // TODO: read one record at a time into a Point, and print each (its print()) and count it,
    // until a read comes up short. Then say how many bytes that last read got, in place of the
    // 0 below.
    std::cout << records << " records, " << 0 << " bytes left over" << std::endl;
    file.close();
    return 0;
}
