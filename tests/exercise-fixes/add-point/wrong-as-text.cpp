// Wrong: writes the digits 1020, not the point's 8 bytes.

// add-point: adds the point (10, 20) to the end of "points.txt", the points already there kept.
#include <fstream>

#include "point.h"

int main()
{
    const Point added(10, 20);

    std::ofstream file("points.txt", std::ios::app | std::ios::binary);
    file << added.x << added.y;
    file.close();
    return 0;
}
