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

    // The last record begins one record before the end. A file shorter than a record has no
    // place there: that seek fails, and so does every read after it.
    file.seekg(-static_cast<std::streamoff>(sizeof(Point)), std::ios::end);
    Point last;
    if (file.read(reinterpret_cast<char*>(&last), sizeof(Point))) {
        last.print();
    } else {
        std::cout << "Error! The file holds no whole record." << std::endl;
    }
    file.close();
    return 0;
}
