// Wrong: in and out together open only a file that is there: with no points.txt, the point is lost.

// add-point: adds the point (10, 20) to the end of "points.txt", the points already there kept.
#include <fstream>

#include "point.h"

int main()
{
    const Point added(10, 20);

    std::fstream file("points.txt", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0, std::ios::end);
    file.write(reinterpret_cast<const char*>(&added), sizeof(Point));
    file.close();
    return 0;
}
