/*
 * Reads and writes whole files byte for byte; a failed write throws before the rename, so a file
 * already at the path stays as it was.
 */
#include "import_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lectorio::bible_import {

std::string readImportFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeImportFile(const std::filesystem::path &path, const std::string &text)
{
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temporary = path.string() + ".part";
    // Cleared so that an error left by an earlier call is not reported as the reason.
    errno = 0;
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        // Pushes out buffered bytes, so a full disk shows here; a failed open or write shows here
        // too.
        if (!out.flush()) {
            // A full disk must read as one, not as a fault of the importer.
            const int reason = errno;
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string() +
                                     (reason ? ": " + std::string(std::strerror(reason)) : std::string()));
        }
    }
    std::filesystem::rename(temporary, path);
}

} // namespace lectorio::bible_import
