// Wrong: asks for one whole record, where the second must be whole too: a file of 15 bytes is written past
// its end.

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
    if (file.tellg() < static_cast<std::streamoff>(sizeof(Point))) {
        std::cout << "Error! The file holds no second record." << std::endl;
        return 0;
    }
    file.seekp(sizeof(Point));
    file.write(reinterpret_cast<const char*>(&changed), sizeof(Point));
    file.close();
    return 0;
}
