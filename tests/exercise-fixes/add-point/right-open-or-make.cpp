// Right: the file opened at its end where it is there, and made where it is not.

// add-point: adds the point (10, 20) to the end of "points.txt", the points already there kept.
#include <fstream>

#include "point.h"

int main()
{
    const Point added(10, 20);

    std::fstream file("points.txt", std::ios::in | std::ios::out | std::ios::binary);
    if (!file.is_open()) {
        file.clear();
        file.open("points.txt", std::ios::out | std::ios::binary);
    }
    file.seekp(0, std::ios::end);
    file.write(reinterpret_cast<const char*>(&added), sizeof(Point));
    file.close();
    return 0;
}
