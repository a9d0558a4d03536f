#pragma once
// A SQLite VFS that wraps the real one and makes chosen file operations fail: the Nth open, write,
// sync or truncate, once or for good, or every write as a full disk. Installed as the default VFS
// while a FaultyVfs object lives, so the store under test uses it without knowing.
#include <sqlite3.h>

#include <stdexcept>

namespace zf::test {

class FaultyVfs {
public:
    enum class Op { Open, Write, Sync, Truncate };
    static constexpr int kOps = 4;

    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        if (real_ == nullptr) throw std::runtime_error("no SQLite VFS");
        vfs_ = *real_;
        vfs_.zName = "zf-faulty";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyVfs::open;
        instance() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        instance() = nullptr;
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Counts from zero again and fails the nth (1-based) operation `op`, and every later one too
    // when forGood. n = 0 fails nothing (counting only).
    void arm(Op op, int n, bool forGood) {
        reset();
        op_ = op;
        n_ = n;
        forGood_ = forGood;
    }
    // Every write answers SQLITE_FULL.
    void fillDisk() {
        reset();
        full_ = true;
    }
    void disarm() { reset(); }
    int count(Op op) const { return counts_[static_cast<int>(op)]; }
    int failures() const { return failures_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    void reset() {
        for (int& c : counts_) c = 0;
        n_ = 0;
        forGood_ = false;
        full_ = false;
        failures_ = 0;
    }

    // True when this operation is to fail.
    bool hit(Op op) {
        const int seen = ++counts_[static_cast<int>(op)];
        const bool fail = n_ > 0 && op == op_ && (seen == n_ || (forGood_ && seen > n_));
        if (fail) ++failures_;
        return fail;
    }

    static FaultyVfs*& instance() {
        static FaultyVfs* self = nullptr;
        return self;
    }
    static sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        auto* ours = reinterpret_cast<File*>(file);
        ours->base.pMethods = nullptr;
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        if (self->hit(Op::Open)) return SQLITE_CANTOPEN;
        const int rc = self->real_->xOpen(self->real_, name, ours->real, flags, outFlags);
        // Version 1 methods: no shared memory or memory mapping, which a rollback journal never needs.
        if (ours->real->pMethods != nullptr) ours->base.pMethods = &methods();
        return rc;
    }

    static const sqlite3_io_methods& methods() {
        static const sqlite3_io_methods m = [] {
            sqlite3_io_methods io{};
            io.iVersion = 1;
            io.xClose = [](sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); };
            io.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
                return realOf(f)->pMethods->xRead(realOf(f), p, n, at);
            };
            io.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
                FaultyVfs* self = instance();
                if (self->full_) return SQLITE_FULL;
                if (self->hit(Op::Write)) return SQLITE_IOERR_WRITE;
                return realOf(f)->pMethods->xWrite(realOf(f), p, n, at);
            };
            io.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                if (instance()->hit(Op::Truncate)) return SQLITE_IOERR_TRUNCATE;
                return realOf(f)->pMethods->xTruncate(realOf(f), size);
            };
            io.xSync = [](sqlite3_file* f, int flags) {
                if (instance()->hit(Op::Sync)) return SQLITE_IOERR_FSYNC;
                return realOf(f)->pMethods->xSync(realOf(f), flags);
            };
            io.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); };
            io.xLock = [](sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); };
            io.xUnlock = [](sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); };
            io.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
            };
            io.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
            };
            io.xSectorSize = [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); };
            io.xDeviceCharacteristics = [](sqlite3_file* f) {
                return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
            };
            return io;
        }();
        return m;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    int counts_[kOps] = {};
    Op op_ = Op::Write;
    int n_ = 0;
    bool forGood_ = false;
    bool full_ = false;
    int failures_ = 0;
};

}  // namespace zf::test
