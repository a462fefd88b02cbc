/*
 * Write results from several sources are folded into a bit mask, a folder flag and one pending
 * notice, all under one mutex. Report raises the notice only when nothing was failing yet, and
 * TakeNotice hands it out and clears it.
 */
#include "engine/io/SaveHealth.h"

#include "engine/io/Storage.h"

#include <mutex>

namespace engine {
namespace {

struct Health {
    std::mutex mutex;
    unsigned failing = 0;  // one bit per SavedThing whose last write failed
    bool folderUnwritable = false;
    bool noticeDue = false;
};

Health& State() {
    static Health health;
    return health;
}

}  // namespace

void SaveHealth::Report(SavedThing what, bool written) {
    Health& h = State();
    std::lock_guard lock(h.mutex);
    // The enumerator's position picks the bit: KeptDesign is 2, so its bit is 1u << 2 = 4.
    const unsigned bit = 1u << static_cast<unsigned>(what);
    if (written) {
        // Clears this bit alone; a notice already due stays due.
        h.failing &= ~bit;
        return;
    }
    // One notice for a run of failures, whatever failed in it.
    if (h.failing == 0 && !h.folderUnwritable) h.noticeDue = true;
    h.failing |= bit;
}

void SaveHealth::DataFolderUnwritable() {
    Health& h = State();
    std::lock_guard lock(h.mutex);
    if (!h.folderUnwritable) h.noticeDue = true;
    h.folderUnwritable = true;
}

bool SaveHealth::TakeNotice() {
    // Handled before the lock below, because Report locks the same non-recursive mutex.
    switch (TakeStorageNews()) {
    case StorageNews::Kept: Report(SavedThing::BrowserStore, true); break;
    case StorageNews::Failed: Report(SavedThing::BrowserStore, false); break;
    case StorageNews::None: break;
    }
    Health& h = State();
    std::lock_guard lock(h.mutex);
    const bool due = h.noticeDue;
    h.noticeDue = false;
    return due;
}

bool SaveHealth::Failing() {
    Health& h = State();
    std::lock_guard lock(h.mutex);
    return h.failing != 0 || h.folderUnwritable;
}

void SaveHealth::ResetForTests() {
    Health& h = State();
    std::lock_guard lock(h.mutex);
    h.failing = 0;
    h.folderUnwritable = false;
    h.noticeDue = false;
}

}  // namespace engine
