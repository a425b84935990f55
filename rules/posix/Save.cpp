#include <filesystem>
#include <memory>
#include <string>

#include "rules/Deadline.h"
#include "rules/SystemFiles.h"
#include "rules/posix/AtomicReplacement.h"
#include "rules/posix/Backup.h"
#include "rules/posix/Files.h"
#include "rules/posix/SaveLock.h"

namespace rules {

// The rules file is locked before it is read and stays locked until its replacement is in
// place, so the next save of it reads what this one wrote.
struct SaveTransaction::Impl {
    Impl(const std::filesystem::path& target, const std::string& copyName,
         std::chrono::milliseconds wait)
        : deadline(wait),
          target(target),
          input(target, deadline),
          output(target, copyName, input.Fd(), input.Stat(), deadline),
          source(input.Fd()) {}

    Deadline deadline;
    std::filesystem::path target;
    LockedRulesFile input;
    AtomicReplacement output;
    FdSource source;
};

SaveTransaction::SaveTransaction(const std::filesystem::path& target, const std::string& copyName,
                                 std::chrono::milliseconds wait)
    : impl_(std::make_unique<Impl>(target, copyName, wait)) {}

SaveTransaction::~SaveTransaction() = default;

ByteSource& SaveTransaction::Input() {
    return impl_->source;
}

ByteSink& SaveTransaction::Output() {
    return impl_->output.Sink();
}

void SaveTransaction::KeepBackup(const std::filesystem::path& backup) {
    rules::KeepBackup(impl_->target, impl_->input.Fd(), backup);
}

void SaveTransaction::Commit() {
    impl_->output.Commit();
}

}  // namespace rules
