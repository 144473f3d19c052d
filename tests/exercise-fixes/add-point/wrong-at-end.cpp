// Wrong: ate with output alone still empties the file, then goes to its end, which is its start.

// add-point: adds the point (10, 20) to the end of "points.txt", the points already there kept.
#include <fstream>

#include "point.h"

int main()
{
    const Point added(10, 20);

    std::ofstream file("points.txt", std::ios::ate | std::ios::binary);
    file.write(reinterpret_cast<const char*>(&added), sizeof(Point));
    file.close();
    return 0;
}
