/*
 * Creates a uniquely named directory under the system temporary folder at construction, trying up
 * to 100 random names, and removes it with everything inside it at destruction. The static helpers
 * read or write a whole file in binary mode.
 */
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

TemporaryDirectory::TemporaryDirectory()
{
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::ostringstream name;
        name << "oca-test-" << std::hex << random() << random();
        std::filesystem::path candidate = base / name.str();
        // create_directory returns false when the name already exists, so a clash makes the loop
        // try another name rather than share a folder.
        if (std::filesystem::create_directory(candidate))
        {
            m_path = candidate.string();
            return;
        }
    }
    throw std::runtime_error("no temporary directory could be made");
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

const std::string& TemporaryDirectory::Path() const
{
    return m_path;
}

std::string TemporaryDirectory::File(const std::string& name) const
{
    return m_path + "/" + name;
}

std::string TemporaryDirectory::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void TemporaryDirectory::WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}
