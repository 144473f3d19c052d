// Wrong: reads every record to reach the last: a large file takes for ever.

// last-record: prints the last point record of "points.txt", found by seeking from the end.
#include <fstream>
#include <iostream>

#include "point.h"

int main()
{
    std::ifstream file("points.txt", std::ios::binary);
    if (!file) {
        std::cout << "Error! File not found." << std::endl;
        return 0;
    }

    Point last;
    Point point;
    bool found = false;
    while (file.read(reinterpret_cast<char*>(&point), sizeof(Point))) {
        last = point;
        found = true;
    }
    if (found) {
        last.print();
    } else {
        std::cout << "Error! The file holds no whole record." << std::endl;
    }
    file.close();
    return 0;
}
