/*
 * Drops effective root to a fixed unprivileged user and group while an Unprivileged lives, and
 * opens folders so that user can reach them.
 */
#include "unprivileged.h"

#include <filesystem>

#include <unistd.h>

namespace ixo::testing {

namespace {
constexpr uid_t Nobody = 65534;
}

Unprivileged::Unprivileged()
{
    m_wasRoot = ::geteuid() == 0;
    if (!m_wasRoot) {
        m_holds = true;
        return;
    }
    // The group is changed first: once the effective user is no longer root, setegid would be
    // refused.
    m_holds = ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
}

Unprivileged::~Unprivileged()
{
    if (m_wasRoot) {
        // The user is restored first, so that the process is root again before it sets the group
        // back.
        [[maybe_unused]] const int user = ::seteuid(0);
        [[maybe_unused]] const int group = ::setegid(0);
    }
}

void OpenToEveryone(const char *folder)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Errors are ignored; folders get every permission, while files get read and write for all,
    // without execute.
    fs::permissions(folder, fs::perms::all, ignored);
    for (const auto &entry : fs::recursive_directory_iterator(folder, ignored))
        fs::permissions(entry.path(),
                        entry.is_directory()
                            ? fs::perms::all
                            : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
                        ignored);
}

} // namespace ixo::testing
