/*
 * Makes a uniquely named folder with mkdtemp and deletes it at the end of its life, reporting
 * either failure to gtest.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine::test {

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so `pattern` must be writable and holds
    // the real name afterwards.
    if (mkdtemp(pattern.data()))
        path_ = pattern;
    else
        ADD_FAILURE() << "cannot make a temporary folder " << pattern << ": " << std::strerror(errno);
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    // With an error_code, remove_all reports file errors without throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (ec) ADD_FAILURE() << "cannot remove the temporary folder " << path_.string() << ": " << ec.message();
}

} // namespace engine::test
