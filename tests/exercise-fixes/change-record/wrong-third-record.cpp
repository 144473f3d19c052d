// Wrong: seeks two records from the start: that is where the third record begins.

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
    const std::streamoff records = file.tellg() / static_cast<std::streamoff>(sizeof(Point));
    if (records < 2) {
        std::cout << "Error! The file holds no second record." << std::endl;
        return 0;
    }
    file.seekp(2 * sizeof(Point));
    file.write(reinterpret_cast<const char*>(&changed), sizeof(Point));
    file.close();
    return 0;
}
