// Right: the size held to the 16 bytes that two records take.

// change-record: changes the second point record of "points.txt" to (7, 7) in place, the other records kept.
#include <fstream>
#include <iostream>

#include "point.h"

int main()
{
    const Point changed(7, 7);

    std::fstream file("points.txt", std::ios::in | std::ios::out | std::ios::binary);
    if (!file.is_open()) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }
    file.seekg(0, std::ios::end);
    if (file.tellg() < static_cast<std::streamoff>(2 * sizeof(Point))) {
        std::cout << "Error! The file holds no second record." << std::endl;
        return 0;
    }
    file.seekp(static_cast<std::streamoff>(sizeof(Point)), std::ios::beg);
    file.write(reinterpret_cast<const char*>(&changed), sizeof(Point));
    file.close();
    return 0;
}
