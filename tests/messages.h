// The programs' own texts, as the tests expect them on standard output (plain newlines;
// consoleText adds Windows' CR).
#ifndef SUITE_MESSAGES_H
#define SUITE_MESSAGES_H

#include <cstddef>
#include <string>

#include "copy_files.h"

namespace suite {

inline const std::string copyPrompts = "Enter the source file => Enter the destination file => ";
inline const std::string sizePrompt = "Enter the file name => ";
inline const std::string notFound = "Error! File not found.\n";
inline const std::string sameFile = "Error! The source and the destination are the same file.\n";
inline const std::string notWritten = "Error! The destination file could not be written.\n";
inline const std::string notRead = "Error! The source file could not be read.\n";
inline const std::string noSize = "Error! The size of the file could not be found.\n";
inline const std::string textNotRead = "Error! The file could not be read.\n";  // showlines, showwords
inline const std::string selfOutput = "Error! The output is the file to be shown.\n";  // the same
inline const std::string opened = "File is successfully opened!\nNow reading data from the file\n";
inline const std::string done = "\nDone...\n";
inline const std::size_t copyBuffer = copyBufferSize;  // filecopy's stream buffers, from filetools/

// The line that Point::print writes for the point (x, y).
inline std::string pointLine(int x, int y)
{
    return "The coordinates: (x = " + std::to_string(x) + " , y = " + std::to_string(y) + " ) \n";
}

}  // namespace suite

#endif
