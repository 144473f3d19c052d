// add-point: adds the point (10, 20) to the end of "points.txt", the points already there kept.
#include <fstream>

#include "point.h"

int main()
{
    const Point added(10, 20);

    // TODO: open points.txt so that the points already in it stay, and write the point added
    // after them as its 8 bytes, as savepoints writes each of its points.
    static_cast<void>(added);
    return 0;
}
