// Wrong on Windows: text mode: on Windows the 0A byte of 10 is written as 0D 0A.

// add-point: adds the point (10, 20) to the end of "points.txt", the points already there kept.
#include <fstream>

#include "point.h"

int main()
{
    const Point added(10, 20);

    std::ofstream file("points.txt", std::ios::app);
    file.write(reinterpret_cast<const char*>(&added), sizeof(Point));
    file.close();
    return 0;
}
