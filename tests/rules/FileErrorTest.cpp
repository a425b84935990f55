/*
 * Checks how file errors travel from the system to the user: a system error number becomes a cause
 * code, and EInOutError turns that code into text. The first tests cover the two mappings by
 * table, with a separate table for each platform, and the later ones provoke real errors through
 * LoadRules and SaveRules.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "TempDir.h"
#include "rules/Errors.h"
#include "rules/Rules.h"
#ifdef _WIN32
#include "rules/windows/Errors.h"
#else
#include "rules/posix/Errors.h"
#endif

namespace rules {
namespace {

TEST(FileError, TextFollowsTheCode) {
    // The last two rows have no text of their own, so the message carries the bare number.
    const std::pair<int, const char*> rows[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {1005, "I/O error 1005"},
        {0, "I/O error 0"},
    };
    for (const auto& [code, text] : rows) {
        const EInOutError error(code);
        EXPECT_STREQ(error.what(), text);
        EXPECT_EQ(error.ErrorCode, code);
    }
}

#ifdef _WIN32
TEST(FileError, SystemErrorsMapToCauses) {
    // Cause codes are not Windows codes, even where the numbers agree: ERROR_PATH_NOT_FOUND is 3
    // in Windows but has to give 2, because cause 3 means an invalid filename.
    const std::pair<DWORD, int> rows[] = {
        {ERROR_FILE_NOT_FOUND, 2},
        {ERROR_PATH_NOT_FOUND, 2},
        {ERROR_INVALID_NAME, 3},
        {ERROR_TOO_MANY_OPEN_FILES, 4},
        {ERROR_ACCESS_DENIED, 5},
        {ERROR_SHARING_VIOLATION, 5},
        {ERROR_DISK_FULL, 101},
        {ERROR_HANDLE_DISK_FULL, 101},
        // ERROR_INVALID_HANDLE is 6 as a Windows code; it must not read as another cause.
        {ERROR_INVALID_HANDLE, 1000 + ERROR_INVALID_HANDLE},
    };
    for (const auto& [err, code] : rows) {
        EXPECT_EQ(codeForWindowsError(err), code) << err;
    }
}
#else
TEST(FileError, SystemErrorsMapToCauses) {
    // Several errno values share a cause: ENOTDIR, where a parent in the path is not a folder,
    // counts as not found just like ENOENT.
    const std::pair<int, int> rows[] = {
        {ENOENT, 2},
        {ENOTDIR, 2},
        {ENAMETOOLONG, 3},
        {EMFILE, 4},
        {ENFILE, 4},
        {EACCES, 5},
        {EPERM, 5},
        {EROFS, 5},
        {ENOSPC, 101},
        {EDQUOT, 101},
        // EIO is 5 as an errno; it must not read as "File access denied".
        {EIO, 1000 + EIO},
    };
    for (const auto& [err, code] : rows) {
        EXPECT_EQ(codeForErrno(err), code) << err;
    }
}
#endif

// Gives 0 when the operation succeeds, so a missing error shows up as a mismatch with the expected
// code. Other exception types pass through and fail the test.
int errorCodeOf(void (*operation)(const std::filesystem::path&), const std::filesystem::path& dir) {
    try {
        operation(dir);
    } catch (const EInOutError& e) {
        return e.ErrorCode;
    }
    return 0;
}

TEST(FileError, MissingRulesFileIsNotFoundAndCreatesNothing) {
    test::TempDir dir;
    BuildCatalogue();
    EXPECT_EQ(errorCodeOf(&LoadRules, dir.path()), 2);
    EXPECT_EQ(errorCodeOf(&SaveRules, dir.path()), 2);
    // Shows that the failed save left neither a new rules file nor a temporary one behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The forms without arguments work in the current directory.
TEST(FileError, WorkingDirectoryFormsUseTheCurrentDirectory) {
    test::TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    BuildCatalogue();
    try {
        LoadRules();
        ADD_FAILURE() << "no error for a missing file";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    // The name is all lower case here, unlike "Rules.txt" in the other tests, so load and save
    // must find the file under this spelling and write back to it.
    test::writeBytes(dir / "rules.txt", "[ATScout]\r\nCost = 1\r\n");
    LoadRules();
    CurrentUnits[0].Cost = "2";
    SaveRules();
    // The current directory belongs to the whole process, so it is put back before later tests
    // run.
    std::filesystem::current_path(previous);
    EXPECT_EQ(test::readBytes(dir / "rules.txt"), "[ATScout]\r\nCost = 2\r\n");
}

}  // namespace
}  // namespace rules
