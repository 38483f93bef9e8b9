#ifndef TESTS_SUPPORT_DIRECTORYENTRIES_H
#define TESTS_SUPPORT_DIRECTORYENTRIES_H

#include <dirent.h>

#include <cstddef>

// Calls visit with the name of each entry of a directory whose name does not
// begin with a dot; nothing when it cannot be read. On /proc/self/task and
// /proc/self/fd: the threads and the open descriptors of this process (the
// walk's own descriptor among them). Header only, so that the benchmarks,
// which do not link the test support, use it as well.
template <class Visit>
void ForEachEntry(const char* directory, Visit visit)
{
    if (DIR* dir = ::opendir(directory))
    {
        while (dirent* entry = ::readdir(dir))
        {
            if ('.' != entry->d_name[0])
            {
                visit(static_cast<const char*>(entry->d_name));
            }
        }
        ::closedir(dir);
    }
}

// How many such entries the directory has, 0 when it cannot be read.
inline std::size_t CountEntries(const char* directory)
{
    std::size_t count(0);
    ForEachEntry(directory, [&count](const char*) { ++count; });
    return count;
}

#endif
