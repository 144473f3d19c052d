// Right: opened at its end with ate, so that tellp() is the size at once.

// change-record: changes the second point record of "points.txt" to (7, 7) in place, the other records kept.
#include <fstream>
#include <iostream>

#include "point.h"

int main()
{
    const Point changed(7, 7);

    std::fstream file("points.txt", std::ios::in | std::ios::out | std::ios::ate | std::ios::binary);
    if (!file.is_open()) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    const std::streamoff size = file.tellp();
    if (size / 8 < 2) {
        std::cout << "Error! The file holds no second record." << std::endl;
        return 0;
    }
    file.seekp(8);
    file.write(reinterpret_cast<const char*>(&changed), sizeof(Point));
    file.close();
    return 0;
}
