// Wrong: writes the whole array once for each point: 72 bytes where 24 belong.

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
        file.write(reinterpret_cast<const char*>(points), sizeof points);
    }
    file.close();
    return 0;
}
