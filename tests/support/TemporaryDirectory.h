#ifndef TESTS_SUPPORT_TEMPORARYDIRECTORY_H
#define TESTS_SUPPORT_TEMPORARYDIRECTORY_H

#include <string>

// A fresh directory under the system's temporary folder, removed with all its
// content at destruction. Tests write files only here.
class TemporaryDirectory
{
public:
    TemporaryDirectory();
    ~TemporaryDirectory();

    const std::string& Path() const;
    // Path of a file inside the directory.
    std::string File(const std::string& name) const;

    // Whole content of a file ("" when missing) and writing a file.
    static std::string ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const std::string& content);

private:
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    std::string m_path;
};

#endif
