// A disk that refuses writes on demand: an SQLite file layer over the usual
// one, the default for every connection opened while it lives. While failing,
// every write, truncate and sync answers the chosen error (SQLITE_FULL for a
// full disk, SQLITE_IOERR_WRITE for a failing one), as the system would.
#pragma once

#include <atomic>

#include <sqlite3.h>

// SQLite opens files through this layer, which wraps each one in a File and forwards its calls to
// the usual layer, asking refusal() first where a call would change or flush the file. Both the
// registered vfs_ and the disk pointer in each File refer to this object, so connections opened
// through it must be closed before it goes.
class FailingDisk {
public:
    FailingDisk() {
        // Looked up before registering: afterwards the default would be this layer, and open()
        // would call itself without end.
        base_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the usual layer's other entries, such as deleting files or telling the
        // time; only those set below differ.
        vfs_ = *base_;
        vfs_.zName = "failing-disk";
        // SQLite allocates this many bytes per open file, so both file objects fit in one block.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingDisk() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering the usual layer again with 1 makes it the default once more.
        sqlite3_vfs_register(base_, 1);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // SQLITE_OK lets writes through again.
    void fail(int code) { failure_ = code; }
    // Counts refused calls, not bytes or transactions, and is not reset by fail(): one refused
    // write and one refused sync give 2.
    int refused() const { return refused_; }

private:
    // Ours first, then the usual layer's own file object, 8-byte aligned.
    struct alignas(8) File {
        // Must stay the first member, since SQLite's sqlite3_file pointer is cast back to File.
        sqlite3_file base;
        sqlite3_file* real;
        FailingDisk* disk;
    };

    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    // Reads the code once, so the count and the answer agree even if fail() is called meanwhile.
    static int refusal(sqlite3_file* file) {
        FailingDisk* disk = reinterpret_cast<File*>(file)->disk;
        const int code = disk->failure_;
        if (code != SQLITE_OK) ++disk->refused_;
        return code;
    }

    // Opening is not refused while failing; only the later writes, truncates and syncs are.
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* disk = static_cast<FailingDisk*>(vfs->pAppData);
        File* own = reinterpret_cast<File*>(file);
        // The byte just past File, where the room added to szOsFile begins.
        own->real = reinterpret_cast<sqlite3_file*>(own + 1);
        own->disk = disk;
        // The usual layer is handed its own base_, as vfs carries this class's pAppData.
        const int code = disk->base_->xOpen(disk->base_, name, own->real, flags, outFlags);
        // SQLite calls xClose after a failed open too if pMethods is set, so it is set exactly
        // when the real file has methods to forward to.
        own->base.pMethods = own->real->pMethods ? &methods : nullptr;
        return code;
    }

    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* to, int amount, sqlite3_int64 at) {
        return real(f)->pMethods->xRead(real(f), to, amount, at);
    }
    static int write(sqlite3_file* f, const void* from, int amount, sqlite3_int64 at) {
        // A refused write returns before the real file is touched, so no part of it lands.
        if (const int code = refusal(f)) return code;
        return real(f)->pMethods->xWrite(real(f), from, amount, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (const int code = refusal(f)) return code;
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) {
        if (const int code = refusal(f)) return code;
        return real(f)->pMethods->xSync(real(f), flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    }
    // Locks pass through, so connections can still take and drop them while writes fail.
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) {
        return real(f)->pMethods->xUnlock(real(f), level);
    }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    }
    static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int count, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, count, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int remove) {
        return real(f)->pMethods->xShmUnmap(real(f), remove);
    }
    // No memory mapping: every write goes through write().
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        // A null page with SQLITE_OK makes SQLite fall back to xRead.
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    // Version 3 tells SQLite that the shared memory and fetch entries are present. The entries are
    // positional and must keep the struct's order. One table serves every file, as the state is
    // reached through File.
    static inline const sqlite3_io_methods methods = {3,
                                                      &close,
                                                      &read,
                                                      &write,
                                                      &truncate,
                                                      &sync,
                                                      &fileSize,
                                                      &lock,
                                                      &unlock,
                                                      &checkReservedLock,
                                                      &fileControl,
                                                      &sectorSize,
                                                      &deviceCharacteristics,
                                                      &shmMap,
                                                      &shmLock,
                                                      &shmBarrier,
                                                      &shmUnmap,
                                                      &fetch,
                                                      &unfetch};

    sqlite3_vfs* base_ = nullptr;
    // SQLite keeps this member's address while it is registered, so the object must stay where it
    // is.
    sqlite3_vfs vfs_{};
    // Atomic, so a test can switch failing on or off while another thread writes.
    std::atomic<int> failure_{SQLITE_OK};
    std::atomic<int> refused_{0};
};
