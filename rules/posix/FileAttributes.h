// Giving a new file the attributes of the file it is to replace.
#pragma once

#include <sys/stat.h>

namespace rules {

// Owner and group (where this process may set them: a user may keep the group of a file only
// when a member of it; what cannot be set is left as it is, without an error), the extended
// attributes including POSIX ACLs (again as far as allowed), and the permission bits, which a
// failure to set is an error.
void copyAttributes(int from, const struct stat& st, int to);

}  // namespace rules
