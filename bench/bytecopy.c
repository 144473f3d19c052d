/* bytecopy: the benchmark's peer of filecopy, a plain C byte loop: one getc_unlocked and
   one putc_unlocked per byte, through stdio buffers of 128 KiB on both files, the size of
   filecopy's stream buffers. bench/run builds it. Usage: bytecopy SOURCE DESTINATION */
#define _POSIX_C_SOURCE 200809L /* getc_unlocked and putc_unlocked */
#include <stdio.h>

int main(int argc, char** argv)
{
    static char sourceBuffer[1 << 17];
    static char destinationBuffer[1 << 17];
    if (argc != 3) {
        fputs("usage: bytecopy SOURCE DESTINATION\n", stderr);
        return 2;
    }
    FILE* source = fopen(argv[1], "rb");
    FILE* destination = fopen(argv[2], "wb");
    if (source == NULL || destination == NULL) {
        perror("bytecopy");
        return 1;
    }
    /* The buffers must be set before the first read or write. */
    setvbuf(source, sourceBuffer, _IOFBF, sizeof sourceBuffer);
    setvbuf(destination, destinationBuffer, _IOFBF, sizeof destinationBuffer);

    int byte;
    while ((byte = getc_unlocked(source)) != EOF) {
        if (putc_unlocked(byte, destination) == EOF) {
            break;
        }
    }
    const int failed = ferror(source) || ferror(destination);
    const int closeFailed = fclose(destination) != 0;
    fclose(source);
    if (failed || closeFailed) {
        fputs("bytecopy: the copy failed\n", stderr);
        return 1;
    }
    return 0;
}
