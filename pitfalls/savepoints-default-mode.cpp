// The naive savepoints, kept to show its fault: points.txt opened in std::fstream's default mode.
#include <fstream>

#include "point.h"

int main()
{
    const Point points[3] = {Point(0, 0), Point(1, 2), Point(55, 88)};

    // std::fstream can read and write; with no mode flags it opens the file for both, in text mode.
    std::fstream file("points.txt");  // naive: in|out creates no file and empties none
    for (const Point& point : points) {
        // write takes characters, and a record is the point's own bytes, so the point is
        // handed over as sizeof(Point) characters.
        file.write(reinterpret_cast<const char*>(&point), sizeof(Point));
    }
    file.close();
    return 0;
}
