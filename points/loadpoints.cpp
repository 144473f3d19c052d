// loadpoints: reads three points from "points.txt", one 8-byte record per read, and prints them.
#include <fstream>

#include "point.h"

int main()
{
    Point points[3];

    std::fstream file("points.txt", std::ios::in | std::ios::binary);
    // Nothing is checked: a missing or short file leaves the points, or the part of a point
    // that no byte reached, at 0.
    for (Point& point : points) {
        file.read(reinterpret_cast<char*>(&point), sizeof(Point));
    }
    file.close();

    for (const Point& point : points) {
        point.print();
    }
    return 0;
}
