// word_pieces: showwords' helpers, kept beside it: what the last getline into its fixed
// buffer did, asked by the stream's flags and gcount().
#ifndef WORD_PIECES_H
#define WORD_PIECES_H

#include <ios>
#include <istream>

// A getline that fills the buffer with the word still going on sets failbit alone: no space
// was met, and no end. The end of the file sets eofbit, and a read error badbit.
inline bool bufferFilledMidWord(const std::istream& file)
{
    return file.rdstate() == std::ios::failbit;
}

// The characters that the last getline stored. gcount() counts the space that ended the word
// too, which getline takes from the file but does not store; the stream stays good only when
// a space ended the word. So an empty word between two spaces stores 0 of the 1 it took.
inline std::streamsize charactersStored(const std::istream& file)
{
    return file.gcount() - (file.good() ? 1 : 0);
}

#endif
