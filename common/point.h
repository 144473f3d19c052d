// Point: a two-integer point whose in-memory image is the 8-byte record of a point file.
#ifndef POINT_H
#define POINT_H

#include <cstdint>
#include <iostream>
#include <type_traits>

class Point {
public:
    // explicit: a number is never made a Point by itself. Without it, Point p = 5; would compile,
    // as would a 5 passed where a Point is wanted, each quietly the point (5, 0).
    explicit Point(std::int32_t xValue = 0, std::int32_t yValue = 0) : x(xValue), y(yValue) {}

    void print() const
    {
        std::cout << "The coordinates: (x = " << x << " , y = " << y << " ) " << std::endl;
    }

    std::int32_t x;
    std::int32_t y;
};

// The programs write and read a Point as its raw bytes, so its layout is the file format:
// x then y, 4 bytes each, nothing between or after them, each in the byte order of the machine
// the program is built for. The suite's files are little-endian, as x86-64 programs write them;
// built for a big-endian machine, the same source writes and reads each field high byte first.
// The compiler checks that layout here, so that a change of Point that would break the format
// does not build. Trivially copyable: copying its bytes copies the point, as its copy and its
// destructor are the compiler's own and do no work (a std::string member's would). Standard
// layout: its fields lie in the order written, the first at the start, as in a C struct (a
// virtual function, or fields of mixed public and private access, would break that).
static_assert(sizeof(Point) == 8, "a point record is 8 bytes");
static_assert(std::is_trivially_copyable<Point>::value && std::is_standard_layout<Point>::value,
              "a Point must be safe to copy as raw bytes");

#endif
