// add-point: adds the point (10, 20) to the end of "points.txt", the points already there kept.
#include <fstream>

#include "point.h"

int main()
{
    const Point added(10, 20);

    // Opened to append: the file is created if it is not there, nothing in it is emptied, and
    // every write goes to its end. Binary mode, so the 0A byte of 10 goes to the disk as it is:
    // text mode on Windows would write it as 0D 0A.
    std::ofstream file("points.txt", std::ios::app | std::ios::binary);
    file.write(reinterpret_cast<const char*>(&added), sizeof(Point));
    file.close();
    return 0;
}
