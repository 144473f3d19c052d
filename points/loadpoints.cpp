// loadpoints: reads three points from "points.txt", one 8-byte record per read, and prints them.
#include <fstream>

#include "point.h"

int main()
{
    Point points[3];

    // The same stream type as the writer's, opened for input this time. Binary mode, so the
    // bytes arrive as they are: text mode on some systems would take 0D 0A for one 0A byte and
    // stop at a 1A byte.
    std::fstream file("points.txt", std::ios::in | std::ios::binary);
    // Nothing is checked: a missing or short file leaves the points, or the part of a point
    // that no byte reached, at 0.
    for (Point& point : points) {
        // read fills characters, and a record is the point's own bytes, so the file's bytes
        // go straight into the point.
        file.read(reinterpret_cast<char*>(&point), sizeof(Point));
    }
    file.close();

    for (const Point& point : points) {
        point.print();
    }
    return 0;
}
