#ifndef UNIQUEFILE_H
#define UNIQUEFILE_H

#include <cstdio>
#include <memory>

// A C stream owned like any object: it is closed when its owner goes, on
// every path.
struct FileCloser
{
    void operator()(std::FILE* file) const { static_cast<void>(std::fclose(file)); }
};

typedef std::unique_ptr<std::FILE, FileCloser> UniqueFile;

// Closes the stream now; false when closing failed, so that a writer can
// tell whether its data reached the file.
inline bool CloseFile(UniqueFile& file)
{
    return 0 == std::fclose(file.release());
}

#endif // UNIQUEFILE_H
