// Right: an fstream opened to append, and the point written as its two fields.

// add-point: adds the point (10, 20) to the end of "points.txt", the points already there kept.
#include <fstream>

#include "point.h"

int main()
{
    const Point added(10, 20);

    std::fstream file("points.txt", std::ios::out | std::ios::app | std::ios::binary);
    file.write(reinterpret_cast<const char*>(&added.x), sizeof added.x);
    file.write(reinterpret_cast<const char*>(&added.y), sizeof added.y);
    return 0;
}
