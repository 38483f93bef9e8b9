#ifndef TESTS_SUPPORT_DIRECTORYENTRIES_H
#define TESTS_SUPPORT_DIRECTORYENTRIES_H

#include <dirent.h>

#include <cstddef>

// The entries of a directory whose names do not begin with a dot, 0 when it
// cannot be read. On /proc/self/task and /proc/self/fd: the threads and the
// open descriptors of this process. Header only, so that the benchmarks,
// which do not link the test support, use it as well.
inline std::size_t CountEntries(const char* directory)
{
    std::size_t count(0);
    if (DIR* dir = ::opendir(directory))
    {
        while (dirent* entry = ::readdir(dir))
        {
            count += ('.' != entry->d_name[0]) ? 1 : 0;
        }
        ::closedir(dir);
    }
    return count;
}

#endif
