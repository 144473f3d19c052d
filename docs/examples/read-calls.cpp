// read-calls: what each read call skips, keeps and stops at, and the flags it leaves, on one file.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

// The next character as the table shows it, or the end; asked only of a good stream, as a peek
// on a stream at its end would set failbit.
std::string nextOf(std::istream& file)
{
    if (!file.good()) {
        return "-";
    }
    const int next = file.peek();
    if (next == EOF) {
        return "end";
    }
    if (next == '\n') {
        return "'\\n'";
    }
    return std::string("'") + static_cast<char>(next) + "'";
}

std::string flagsOf(const std::ios& file)
{
    std::string flags;
    flags += file.eof() ? "eof " : "";
    flags += file.fail() ? "fail " : "";
    flags += file.bad() ? "bad " : "";
    return flags.empty() ? "good" : flags.substr(0, flags.size() - 1);
}

// One row: the call, what it stored, then, before anything else reads, the flags and gcount().
void row(const char* call, const std::string& got, std::ifstream& file, bool unformatted)
{
    const std::string flags = flagsOf(file);
    const std::string count = unformatted ? std::to_string(file.gcount()) : "-";
    std::cout << std::left << std::setw(34) << call << std::setw(15) << got << std::setw(7) << count
              << std::setw(10) << flags << nextOf(file) << std::endl;
}

std::string inQuotes(const std::string& text)
{
    return '"' + text + '"';
}

int main()
{
    std::ofstream("data.txt", std::ios::binary) << "  42 ab\ncd";
    std::cout << "data.txt holds \"  42 ab\\ncd\"; each call reads from its start, on a stream of its own:"
              << std::endl;
    std::cout << std::left << std::setw(34) << "call" << std::setw(15) << "stored" << std::setw(7) << "gcount"
              << std::setw(10) << "flags"
              << "next" << std::endl;
    {
        std::ifstream file("data.txt");
        int number = 0;
        file >> number;
        row("file >> number  (an int)", std::to_string(number), file, false);
    }
    {
        std::ifstream file("data.txt");
        std::string word;
        file >> word;
        row("file >> word  (a std::string)", inQuotes(word), file, false);
    }
    {
        std::ifstream file("data.txt");
        char c = 'x';
        file.get(c);
        row("file.get(c)", std::string("'") + c + "'", file, true);
    }
    {
        std::ifstream file("data.txt");
        std::string line;
        std::getline(file, line);
        row("std::getline(file, line)", inQuotes(line), file, false);
    }
    {
        std::ifstream file("data.txt");
        char buffer[4] = {};
        file.getline(buffer, sizeof buffer);
        row("file.getline(buffer, 4)", inQuotes(buffer), file, true);
    }
    {
        std::ifstream file("data.txt");
        char buffer[4] = {};
        file.read(buffer, sizeof buffer);
        row("file.read(buffer, 4)", inQuotes(std::string(buffer, sizeof buffer)), file, true);
    }
    {
        std::ifstream file("data.txt");
        char buffer[16] = {};
        file.read(buffer, sizeof buffer);
        std::string got(buffer, static_cast<std::size_t>(file.gcount()));
        got.replace(got.find('\n'), 1, "\\n");
        row("file.read(buffer, 16)", inQuotes(got), file, true);
    }
    {
        std::ifstream file("data.txt");
        std::string word;
        int number = 7;
        file >> word >> word >> number;  // "42", "ab", then "cd" is no number
        row("file >> number  (on \"cd\")", std::to_string(number), file, false);
    }
    return 0;
}
