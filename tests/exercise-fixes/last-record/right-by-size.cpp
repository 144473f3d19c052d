// Right: the size found first, then a seek from the start to the size less a record.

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
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(size - static_cast<std::streamoff>(sizeof(Point)));
    if (file.read(reinterpret_cast<char*>(&last), sizeof(Point))) {
        last.print();
    } else {
        std::cout << "Error! The file holds no whole record." << std::endl;
    }
    file.close();
    return 0;
}
