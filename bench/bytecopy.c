/* bytecopy: the benchmark's peer of filecopy, a plain C byte loop: one getc_unlocked and
   one putc_unlocked per byte, through stdio buffers of COPY_BUFFER_SIZE bytes on both files,
   filecopy's own size, which bench/run takes from filetools/copy_files.h when it builds this.
   Usage: bytecopy SOURCE DESTINATION */
#define _POSIX_C_SOURCE 200809L /* getc_unlocked and putc_unlocked */
#include <stdio.h>

#ifndef COPY_BUFFER_SIZE
#error "build with -DCOPY_BUFFER_SIZE=N, filecopy's buffer size (bench/run does)"
#endif

int main(int argc, char** argv)
{
    static char sourceBuffer[COPY_BUFFER_SIZE];
    static char destinationBuffer[COPY_BUFFER_SIZE];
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
