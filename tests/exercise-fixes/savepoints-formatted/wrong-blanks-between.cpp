// Wrong: still text: the numbers' digits with a blank between, not each point's 8 bytes.

// savepoints: writes three points to "points.txt" as binary records, one write per record.
#include <fstream>

#include "point.h"

int main()
{
    const Point points[3] = {Point(0, 0), Point(1, 2), Point(55, 88)};

    // std::fstream can read and write; the mode flags say which this one does. Opening for
    // output empties the file, or creates it. Binary mode, so the bytes go to the disk as they
    // are: text mode on some systems would turn a 0A byte into 0D 0A.
    std::fstream file("points.txt", std::ios::out | std::ios::binary);
    for (const Point& point : points) {
        file << point.x << ' ' << point.y << '\n';
    }
    file.close();
    return 0;
}
