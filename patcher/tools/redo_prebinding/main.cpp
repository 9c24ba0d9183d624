// redo_prebinding -i -u FILE: removes the prebinding from FILE in place. Executables on Linux
// carry no prebinding, so the file is left exactly as it is; the tool answers 0 when FILE is a
// regular file it could unprebind, and 1 (with a message) otherwise.

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const char *file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-i") == 0 || std::strcmp(argv[i], "-u") == 0)
            continue;
        if (file) {
            std::fprintf(stderr, "redo_prebinding: one file at a time\n");
            return 1;
        }
        file = argv[i];
    }
    struct stat st;
    if (!file || ::stat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "usage: redo_prebinding -i -u FILE (a regular file)\n");
        return 1;
    }
    return 0;
}
