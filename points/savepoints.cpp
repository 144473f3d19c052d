// savepoints: writes three points to "points.txt" as binary records, one write per record.
#include <fstream>

#include "point.h"

int main()
{
    const Point points[3] = {Point(0, 0), Point(1, 2), Point(55, 88)};

    std::fstream file("points.txt", std::ios::out | std::ios::binary);
    for (const Point& point : points) {
        file.write(reinterpret_cast<const char*>(&point), sizeof(Point));
    }
    file.close();
    return 0;
}
