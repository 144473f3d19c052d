// validate-numbers: numbers read with >>, a bad value and one out of range reported, clear() and ignore() to
// read on.
#include <fstream>
#include <iostream>
#include <limits>

int main()
{
    std::ofstream("scores.txt", std::ios::binary) << "12\nabc\n250\n-3\n40 points\n\n55";
    std::cout
        << "scores.txt holds \"12\\nabc\\n250\\n-3\\n40 points\\n\\n55\", one score from 0 to 100 a line:"
        << std::endl;
    std::ifstream file("scores.txt");
    int taken = 0;
    for (;;) {
        int score = 0;
        if (file >> score) {
            const bool inRange = score >= 0 && score <= 100;
            std::cout << "read " << score << (inRange ? ": taken" : ": out of range, not taken");
            taken += inRange ? 1 : 0;
        } else if (file.eof()) {
            std::cout << "no more: eof=1 fail=" << file.fail() << ", the loop ends" << std::endl;
            break;
        } else {
            // fail alone: no number stood there. clear() lets the stream read again; the text is
            // still there, and the next >> would fail on it too, so the line is passed over.
            std::cout << "no number: fail=1, clear()";
            file.clear();
        }
        // The rest of the line is passed over, up to and with its newline, however long it is.
        file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        const std::streamsize passed = file.gcount() - (file.eof() ? 0 : 1);
        if (passed > 0) {
            std::cout << ", ignore() passes over " << passed << " characters";
        }
        std::cout << std::endl;
    }
    std::cout << taken << " scores taken" << std::endl;
    return 0;
}
