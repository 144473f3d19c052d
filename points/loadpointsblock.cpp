// loadpointsblock: reads three points from "points.txt" in one block, one read for the whole array.
#include <fstream>

#include "point.h"

int main()
{
    Point points[3];

    std::fstream file("points.txt", std::ios::in | std::ios::binary);
    // Nothing is checked: a missing or short file leaves the points, or the part of a point
    // that no byte reached, at 0.
    file.read(reinterpret_cast<char*>(points), sizeof(points));
    file.close();

    for (const Point& point : points) {
        point.print();
    }
    return 0;
}
