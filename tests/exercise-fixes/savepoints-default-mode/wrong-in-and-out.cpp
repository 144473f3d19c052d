// Wrong: in and out together open only a file that is there: with no points.txt, nothing is written.

// savepoints: writes three points to "points.txt" as binary records, one write per record.
#include <fstream>

#include "point.h"

int main()
{
    const Point points[3] = {Point(0, 0), Point(1, 2), Point(55, 88)};

    // std::fstream can read and write; with no mode flags it opens the file for both, in text mode.
    std::fstream file("points.txt", std::ios::in | std::ios::out | std::ios::binary);
    for (const Point& point : points) {
        // write takes characters, and a record is the point's own bytes, so the point is
        // handed over as sizeof(Point) characters.
        file.write(reinterpret_cast<const char*>(&point), sizeof(Point));
    }
    file.close();
    return 0;
}
