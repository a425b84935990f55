#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "Process.h"
#include "SaveFixture.h"

namespace fs = std::filesystem;

namespace reliability {
namespace {

bool makeSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (name.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool made =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return made;
}

struct OddFile {
    const char* what;
    // Makes the rules file at the path; false when this machine cannot.
    std::function<bool(const fs::path&)> make;
    mode_t type;  // what must still be at the path (through a link) afterwards
};

const OddFile kOddFiles[] = {
    {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, S_IFIFO},
    {"a link to /dev/zero",
     [](const fs::path& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }, S_IFCHR},
    // A device node of our own stands for /dev/null, so a save that replaced it would not
    // take the system's.
    {"a link to a device node",
     [](const fs::path& p) {
         const fs::path node = p.parent_path() / "null-device";
         return ::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0 &&
                ::symlink(node.c_str(), p.c_str()) == 0;
     },
     S_IFCHR},
    {"a socket", makeSocket, S_IFSOCK},
};

// Neither a load nor a save may read such a file (a FIFO would block it, /dev/zero never
// ends) or put a plain file in its place.
TEST_F(SaveFaults, FilesThatAreNotPlainFilesAreRefused) {
    for (const OddFile& odd : kOddFiles) {
        rules::test::TempDir dir;
        const fs::path file = dir / "Rules.txt";
        if (!odd.make(file)) {
            std::printf("skipped %s: cannot make one here\n", odd.what);
            continue;
        }
        // In a copy of this process with a time limit: the old way of reading hangs on a FIFO.
        const std::string result = inForkedProcess([&] {
            ::alarm(10);
            std::string texts;
            for (int save = 0; save < 2; ++save) {
                try {
                    rules::BuildCatalogue();
                    if (save) {
                        rules::CurrentUnits[0].Cost = "1";
                        rules::SaveRules(dir.path());
                    } else {
                        rules::LoadRules(dir.path());
                    }
                    texts += "done;";
                } catch (const rules::EInOutError& e) {
                    texts += std::string(e.what()) + ";";
                }
            }
            return texts;
        });
        EXPECT_EQ(result, "Not a plain file;Not a plain file;") << odd.what;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0) << odd.what;
        EXPECT_EQ(st.st_mode & S_IFMT, odd.type) << odd.what;
        EXPECT_FALSE(fs::exists(dir / "Rules2.txt")) << odd.what;
    }
}

}  // namespace
}  // namespace reliability
