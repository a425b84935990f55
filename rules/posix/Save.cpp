#include <filesystem>
#include <memory>
#include <string>

#include "rules/internal/Deadline.h"
#include "rules/internal/SystemFiles.h"
#include "rules/posix/AtomicReplacement.h"
#include "rules/posix/Backup.h"
#include "rules/posix/Files.h"
#include "rules/posix/SaveLock.h"

namespace rules {

// The rules file is locked before it is read and stays locked until its replacement is in
// place, so the next save of it reads what this one wrote.
struct SaveTransaction::Impl {
    Impl(const std::filesystem::path& target, std::chrono::milliseconds wait)
        : deadline(wait),
          target(target),
          input(target, deadline),
          output(target, input.fd(), input.stat()),
          source(input.fd()) {}

    Deadline deadline;
    std::filesystem::path target;
    LockedRulesFile input;
    AtomicReplacement output;
    FdSource source;
};

SaveTransaction::SaveTransaction(const std::filesystem::path& target,
                                 std::chrono::milliseconds wait)
    : impl_(std::make_unique<Impl>(target, wait)) {}

SaveTransaction::~SaveTransaction() = default;

ByteSource& SaveTransaction::input() {
    return impl_->source;
}

ByteSink& SaveTransaction::output() {
    return impl_->output.sink();
}

void SaveTransaction::keepBackup(const std::filesystem::path& backup) {
    rules::keepBackup(impl_->target, impl_->input.fd(), backup);
}

unsigned SaveTransaction::otherLinks() const {
    const nlink_t links = impl_->input.stat().st_nlink;
    return links > 1 ? static_cast<unsigned>(links - 1) : 0;
}

void SaveTransaction::commit() {
    impl_->output.commit();
}

}  // namespace rules
