/* linewrite: the benchmark's peer of showlines and showwords in C: getdelim reads each line
   (lines) or each piece up to a space (words), and each is written with a newline in its
   own flushed write, as the two programs write each line they print. bench/run builds it.
   Usage: linewrite lines|words FILE */
#define _POSIX_C_SOURCE 200809L /* getdelim */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc != 3 || (strcmp(argv[1], "lines") != 0 && strcmp(argv[1], "words") != 0)) {
        fputs("usage: linewrite lines|words FILE\n", stderr);
        return 2;
    }
    const int delimiter = strcmp(argv[1], "lines") == 0 ? '\n' : ' ';
    FILE* text = fopen(argv[2], "r");
    if (text == NULL) {
        perror("linewrite");
        return 1;
    }
    char* piece = NULL;
    size_t room = 0;
    ssize_t length;
    while ((length = getdelim(&piece, &room, delimiter, text)) != -1) {
        if (length > 0 && piece[length - 1] == delimiter) {
            --length;
        }
        /* The piece and its newline in one write, as the programs' std::endl makes it. */
        if (fwrite(piece, 1, (size_t)length, stdout) != (size_t)length || putchar('\n') == EOF ||
            fflush(stdout) == EOF) {
            break;
        }
    }
    free(piece);
    fclose(text);
    return 0;
}
