// columns: numbers written in columns with setw, and with a fixed count of decimals with fixed and
// setprecision.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

int main()
{
    {
        std::ofstream out("prices.txt");
        // setw is for the next item alone; left, fixed and setprecision stay until changed.
        out << std::left << std::setw(8) << "item" << std::right << std::setw(6) << "count" << std::setw(9)
            << "price" << '\n';
        out << std::fixed << std::setprecision(2);
        out << std::left << std::setw(8) << "pen" << std::right << std::setw(6) << 12 << std::setw(9) << 1.5
            << '\n';
        out << std::left << std::setw(8) << "notebook" << std::right << std::setw(6) << 3 << std::setw(9)
            << 12.349 << '\n';
        out << std::left << std::setw(8) << "eraser" << std::right << std::setw(6) << 140 << std::setw(9)
            << 0.25 << '\n';
    }
    std::ifstream in("prices.txt");
    std::string line;
    std::cout << "prices.txt:" << std::endl;
    while (std::getline(in, line)) {
        std::cout << "  |" << line << "|" << std::endl;
    }

    // Without fixed, setprecision counts every significant digit, not the decimals.
    const double third = 100.0 / 3;
    std::cout << "setprecision(4):          " << std::setprecision(4) << third << std::endl;
    std::cout << "fixed, setprecision(4):   " << std::fixed << std::setprecision(4) << third << std::endl;
    std::cout << "setw(3) on 12345:         " << std::setw(3) << 12345 << "  (a number is never cut)"
              << std::endl;
    return 0;
}
