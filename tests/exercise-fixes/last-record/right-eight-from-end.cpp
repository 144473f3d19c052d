// Right: 8 bytes back from the end, written as a number.

// last-record: prints the last point record of "points.txt", found by seeking from the end.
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

    Point last;
    file.seekg(-8, std::ios::end);
    if (file.read(reinterpret_cast<char*>(&last), sizeof(Point))) {
        last.print();
    } else {
        std::cout << "Error! The file holds no whole record." << std::endl;
    }
    file.close();
    return 0;
}
