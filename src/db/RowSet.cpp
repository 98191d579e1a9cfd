/*
 * Builds and serves a column-oriented table of query results, with copy-on-write sharing and a
 * forward cursor. Backends append cells one at a time (add* calls closed by endRow), or
 * appendSqliteRows feeds them straight from a SQLite statement. Each Column picks a typed store
 * from its first non-NULL value and its declared type, and falls back to QVariant cells when a
 * later value does not fit. All typed storage comes from one Pool per result, whose slabs go to a
 * process-wide SlabCache when that data is destroyed. appendRow, setValue, reserve, setColumnType
 * and addColumn detach first; the add* calls, endRow and appendSqliteRows write in place.
 */
#include "db/RowSet.h"

#include "db/DbError.h"

#include <QHash>
#include <sqlite3.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <type_traits>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace db {

namespace {

// One block of raw memory and how to give it back: mapped is true only for blocks from mmap, which
// must go back through munmap, while the rest came from malloc and go to free.
struct Slab {
    void* p;
    size_t size;
    bool mapped;
};

// Returns a block to the system with the call that matches how it was obtained; on non-Linux
// builds every block came from malloc, so free is the only path.
void releaseSlab(const Slab& s)
{
#ifdef __linux__
    if (s.mapped) {
        munmap(s.p, s.size);
        return;
    }
#endif
    std::free(s.p);
}

// The larger slabs of results that are gone, kept for the next results: memory fresh from the
// system costs a page fault per page on first touch, a good part of building a large result when
// searches follow one another. Bounded, so a one-off huge result does not stay resident.
class SlabCache {
public:
    // Slabs below 64 KB are never kept, and kKeep caps the total size kept at 32 MB.
    static constexpr size_t kSmallest = size_t(64) << 10;
    static constexpr size_t kKeep = size_t(32) << 20;

    static SlabCache& instance()
    {
        static SlabCache* c = new SlabCache; // never destroyed: results may outlive static objects
        return *c;
    }

    // Hands out a kept slab of exactly this size, searching from the most recently given one;
    // returns false when none matches, and the caller then allocates fresh memory. Only exact
    // sizes match, which pays off because Pool's slab sizes mostly fall on a few fixed steps.
    bool take(size_t size, Slab& out)
    {
        std::lock_guard<std::mutex> lock(m_);
        for (size_t i = slabs_.size(); i-- > 0;) {
            if (slabs_[i].size == size) {
                out = slabs_[i];
                // Erase keeps the order of the rest, so the newest slabs stay at the back where
                // the search starts.
                slabs_.erase(slabs_.begin() + std::ptrdiff_t(i));
                kept_ -= size;
                return true;
            }
        }
        return false;
    }

    // Keeps the slab if it is at least kSmallest and the kept total stays within kKeep, otherwise
    // releases it. Example: with 31 MB kept, a 2 MB slab would make 33 MB, so it is unmapped or
    // freed at once.
    void give(const Slab& s)
    {
        if (s.size >= kSmallest) {
            std::lock_guard<std::mutex> lock(m_);
            if (kept_ + s.size <= kKeep) {
                slabs_.push_back(s);
                kept_ += s.size;
                return;
            }
        }
        releaseSlab(s);
    }

private:
    std::mutex m_;
    std::vector<Slab> slabs_;
    // Sum of the sizes in slabs_, kept in step by take and give under the same lock.
    size_t kept_ = 0;
};

// The memory of one result. Cells are carved out of slabs that grow with the result; once it is
// large, slabs are 2 MB and advised for huge pages, so materialising a big result costs a few page
// faults instead of one per 4 KB. Nothing is freed before the whole result goes.
class Pool {
public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    // Every slab goes to the cache, which decides whether to keep or release it; the cells need no
    // destruction because Chunked holds only trivially copyable values.
    ~Pool()
    {
        for (const Slab& s : slabs_)
            SlabCache::instance().give(s);
    }

    // Bump allocation: the request is rounded up to 16 bytes (20 becomes 32), so offsets within a
    // slab stay multiples of 16. A new slab opens when the current one has too little left, and
    // the tail of the old slab then stays unused.
    void* take(size_t bytes)
    {
        bytes = (bytes + 15) & ~size_t(15);
        if (bytes > left_)
            newSlab(bytes);
        void* p = cur_;
        cur_ += bytes;
        left_ -= bytes;
        return p;
    }

private:
    // 2 MB, the huge-page size that the Linux path aligns to.
    static constexpr size_t kHuge = size_t(2) << 20;

    // Slab size steps up with what the pool already holds: 8 KB while under 8 KB, 64 KB under 256
    // KB, 512 KB under 4 MB, then 2 MB. A larger request wins, rounded up to 4 KB. Example: with
    // 300 KB held and a 700 KB request, the step is 512 KB, but the slab is 700 KB, already a 4 KB
    // multiple.
    void newSlab(size_t need)
    {
        size_t size = total_ < (size_t(8) << 10)  ? (size_t(8) << 10)
            : total_ < (size_t(256) << 10)        ? (size_t(64) << 10)
            : total_ < (size_t(4) << 20)          ? (size_t(512) << 10)
                                                  : kHuge;
        size = std::max(size, (need + 4095) & ~size_t(4095));
        void* p = nullptr;
        bool mapped = false;
#ifdef __linux__
        // On Linux, slabs of 2 MB or more are rounded to whole 2 MB units, so they fill the
        // aligned mapping exactly and repeat the same sizes for the cache.
        if (size >= kHuge)
            size = (size + kHuge - 1) & ~(kHuge - 1);
#endif
        Slab reused{};
        // A cached slab keeps its own mapped flag, so it is later released the way it was first
        // obtained.
        if (size >= SlabCache::kSmallest && SlabCache::instance().take(size, reused)) {
            p = reused.p;
            mapped = reused.mapped;
        }
#ifdef __linux__
        if (!p && size >= kHuge) {
            // a 2 MB-aligned mapping (map a little more, give back the ends) that can use huge pages
            void* raw = mmap(nullptr, size + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (raw != MAP_FAILED) {
                // a is raw rounded up to the next 2 MB boundary. head is the unused space before
                // it, and the extra 2 MB minus head is unused after a + size. Example: raw 4 KB
                // past a boundary gives a head of 2 MB - 4 KB and a 4 KB tail, both unmapped.
                const uintptr_t a = (reinterpret_cast<uintptr_t>(raw) + kHuge - 1) & ~(kHuge - 1);
                const size_t head = a - reinterpret_cast<uintptr_t>(raw);
                if (head)
                    munmap(raw, head);
                if (kHuge - head)
                    munmap(reinterpret_cast<char*>(a) + size, kHuge - head);
                p = reinterpret_cast<void*>(a);
                mapped = true;
#ifdef MADV_HUGEPAGE
                // Only advice: without huge pages the mapping still works with normal pages.
                madvise(p, size, MADV_HUGEPAGE);
#endif
            }
        }
#endif
        // Fallback for small slabs, for other platforms and for a failed mmap.
        if (!p)
            p = std::malloc(size);
        // Running out of memory surfaces as std::bad_alloc, as with operator new.
        if (!p)
            throw std::bad_alloc();
        slabs_.push_back({p, size, mapped});
        cur_ = static_cast<char*>(p);
        left_ = size;
        // total_ counts every slab opened, unused tails included, and drives the size steps above.
        total_ += size;
    }

    std::vector<Slab> slabs_;
    char* cur_ = nullptr;
    size_t left_ = 0;
    size_t total_ = 0;
};

// Active store of a Column: Int, Bool and DateTime use ints, Double uses dbls, Text and Blob use
// spans into bytes, and Variant uses vars. Empty means no non-NULL value has arrived yet.
enum class Kind : quint8 { Empty, Int, Bool, Double, Text, Blob, DateTime, Variant };

// Cells are kept in chunks from the result's pool rather than in one growing vector: filling a
// large result never copies what is already there, and a small result stays small. Chunks double
// from 16 entries up to 8192, then stay at 8192.
template <class T>
class Chunked {
    // Chunks are plain pool memory that is never constructed or destroyed, so only types that
    // survive memcpy are allowed.
    static_assert(std::is_trivially_copyable_v<T>, "cells live in raw pool memory");

public:
    static constexpr int kFirstShift = 4;
    static constexpr size_t kGrowing = 10;
    // kFixed is 8192 and kGrowingTotal is 16368, the entries held by the ten doubling chunks of 16
    // through 8192.
    static constexpr size_t kFixed = size_t(1) << (kFirstShift + kGrowing - 1);
    static constexpr size_t kGrowingTotal = (size_t(1) << kFirstShift) * ((size_t(1) << kGrowing) - 1);

    explicit Chunked(Pool* pool) : pool_(pool) {}
    // Deep copy into another pool: each chunk is copied whole, unused slots included, and next_ is
    // rebuilt from room_ so that appending continues at the same spot.
    Chunked(const Chunked& o, Pool* pool) : pool_(pool)
    {
        for (size_t c = 0; c < o.chunks_.size(); ++c) {
            chunks_.push_back(allocate(chunkSize(c)));
            memcpy(chunks_.back(), o.chunks_[c], chunkSize(c) * sizeof(T));
        }
        size_ = o.size_;
        room_ = o.room_;
        next_ = chunks_.empty() ? nullptr : chunks_.back() + (chunkSize(chunks_.size() - 1) - room_);
    }
    Chunked(const Chunked&) = delete;
    Chunked& operator=(const Chunked&) = delete;
    // Moving swaps the members; a Chunked owns no memory (the pool does), so nothing is freed
    // either way.
    Chunked(Chunked&& o) noexcept { swap(o); }
    Chunked& operator=(Chunked&& o) noexcept
    {
        swap(o);
        return *this;
    }

    size_t size() const { return size_; }
    // Appends in O(1): a new chunk is taken only when the last one is full, and existing entries
    // never move.
    void push_back(const T& v)
    {
        if (Q_UNLIKELY(room_ == 0))
            grow();
        *next_++ = v;
        --room_;
        ++size_;
    }
    // No bounds check: i must be below size().
    T& operator[](size_t i) { return *locate(i); }
    const T& operator[](size_t i) const { return *const_cast<Chunked*>(this)->locate(i); }
    // Each call takes fresh chunks from the pool; the previous chunks are not reused.
    void assign(size_t n, const T& v)
    {
        clear();
        for (size_t i = 0; i < n; ++i)
            push_back(v);
    }
    void clear() // the memory stays with the pool until the result goes
    {
        chunks_.clear();
        size_ = 0;
        next_ = nullptr;
        room_ = 0;
    }

private:
    static size_t chunkSize(size_t c) { return c < kGrowing ? size_t(1) << (kFirstShift + c) : kFixed; }
    // Maps an index to its chunk by its place in the doubling sequence. Adding 16 makes chunk c
    // hold exactly the j values in [2^(c+4), 2^(c+5)), so the highest bit of j picks the chunk.
    // Example: i = 100 gives j = 116 and highest bit 6, so chunk 2 at offset 52, because chunk 2
    // starts at entry 48. Indices from 16368 on fall in 8192-entry chunks found by division.
    T* locate(size_t i)
    {
        if (i >= kGrowingTotal) {
            const size_t k = i - kGrowingTotal;
            return chunks_[kGrowing + k / kFixed] + k % kFixed;
        }
        const size_t j = i + (size_t(1) << kFirstShift);
        // Here i is below 16368, so j is at least 16 and never zero, as __builtin_clzll requires.
        const int h = 63 - __builtin_clzll(j);
        return chunks_[size_t(h - kFirstShift)] + (j - (size_t(1) << h));
    }
    T* allocate(size_t n) { return static_cast<T*>(pool_->take(n * sizeof(T))); }
    // Kept out of line so that push_back stays small enough to inline in the fill loops.
    Q_NEVER_INLINE void grow()
    {
        const size_t n = chunkSize(chunks_.size());
        chunks_.push_back(allocate(n));
        next_ = chunks_.back();
        room_ = n;
    }
    void swap(Chunked& o) noexcept
    {
        std::swap(pool_, o.pool_);
        std::swap(chunks_, o.chunks_);
        std::swap(size_, o.size_);
        std::swap(next_, o.next_);
        std::swap(room_, o.room_);
    }

    Pool* pool_ = nullptr;
    std::vector<T*> chunks_;
    size_t size_ = 0;
    T* next_ = nullptr; // where the next value goes
    size_t room_ = 0;   // left in the last chunk
};

// Text and binary values: packed one after another into blocks (256 bytes, doubling up to 64 KB,
// then 64 KB each), addressed by one 32-bit position in their concatenation. A value too large
// for the next block is kept on its own; its span then has the top bit of len set and pos
// indexes the large values.
struct Span {
    quint32 pos;
    quint32 len;
};

// Marks a span whose bytes live in large_; it also keeps inline lengths below 2^31.
constexpr quint32 kLargeBit = 0x80000000u;

// Append-only store for one column's text or blob bytes: values are never removed one by one, only
// all together by clear.
class ByteArena {
public:
    static constexpr int kFirstShift = 8;  // 256 bytes
    static constexpr int kGrowing = 9;     // blocks 0..8 double; then 64 KB each
    // kBlock is 64 KB and kGrowingTotal is 130816, the bytes of blocks 0 through 8.
    static constexpr size_t kBlock = size_t(1) << (kFirstShift + kGrowing - 1);
    static constexpr size_t kGrowingTotal = (size_t(1) << kFirstShift) * ((size_t(1) << kGrowing) - 1);
    // Positions are held below this, so that one whole further block still fits in 32 bits.
    static constexpr size_t kLimit = 0xFFFF0000u;

    explicit ByteArena(Pool* pool) : pool_(pool) {}
    // Copies every block at full capacity, and the large values too, so existing spans stay valid
    // in the copy.
    ByteArena(const ByteArena& o, Pool* pool) : pool_(pool), large_(o.large_), used_(o.used_)
    {
        for (size_t b = 0; b < o.blocks_.size(); ++b) {
            blocks_.push_back(static_cast<char*>(pool_->take(cap(b))));
            memcpy(blocks_.back(), o.blocks_[b], cap(b));
        }
    }
    ByteArena(const ByteArena&) = delete;
    ByteArena& operator=(const ByteArena&) = delete;
    ByteArena(ByteArena&& o) noexcept { swap(o); }
    ByteArena& operator=(ByteArena&& o) noexcept
    {
        swap(o);
        return *this;
    }
    void swap(ByteArena& o) noexcept
    {
        std::swap(pool_, o.pool_);
        std::swap(blocks_, o.blocks_);
        std::swap(large_, o.large_);
        std::swap(used_, o.used_);
    }

    // False when the value cannot be kept here (the column then falls back to QVariant cells).
    bool fits(qsizetype len) const
    {
        // Refuses lengths that would collide with kLargeBit, and stops taking values once the next
        // block could end past kLimit, so every pos fits in a quint32.
        return size_t(len) < kLargeBit && start(blocks_.size()) + kBlock < kLimit;
    }

    // Three cases. The value fits after the last value in the last block; or it is more than half
    // of the next block's capacity and is kept alone in large_; or a new block opens and the rest
    // of the previous block stays unused. Example: on an empty arena a 100-byte value opens block
    // 0 (256 bytes) at pos 0. A 200-byte value then does not fit (300 > 256), and since 200 is not
    // over half of 512, it opens block 1 at pos 256.
    Span store(const char* p, qsizetype len)
    {
        const size_t n = size_t(len);
        if (!blocks_.empty() && used_ + n <= cap(blocks_.size() - 1)) {
            const size_t b = blocks_.size() - 1;
            memcpy(blocks_[b] + used_, p, n);
            const Span s{quint32(start(b) + used_), quint32(n)};
            used_ += n;
            return s;
        }
        if (n > cap(blocks_.size()) / 2) { // would waste most of a new block: kept on its own
            large_.push_back(QByteArray(p, len));
            return {quint32(large_.size() - 1), quint32(n) | kLargeBit};
        }
        const size_t b = blocks_.size();
        blocks_.push_back(static_cast<char*>(pool_->take(cap(b))));
        memcpy(blocks_[b], p, n);
        used_ = n;
        return {quint32(start(b)), quint32(n)};
    }
    // Turns a position back into a block. Block b begins at 256 * (2^b - 1), so below
    // kGrowingTotal the block number is the highest bit of (pos >> 8) + 1. Example: pos 800 gives
    // 3 + 1 = 4, so block 2, which starts at 768, at offset 32.
    const char* at(const Span& s) const
    {
        if (s.len & kLargeBit)
            return large_[s.pos].constData();
        size_t b;
        if (s.pos < kGrowingTotal)
            b = size_t(63 - __builtin_clzll((s.pos >> kFirstShift) + 1));
        else
            b = kGrowing + (s.pos - kGrowingTotal) / kBlock;
        return blocks_[b] + (s.pos - start(b));
    }
    // Length without the marker bit, for both kinds of span.
    static quint32 length(const Span& s) { return s.len & ~kLargeBit; }
    void clear()
    {
        blocks_.clear();
        large_.clear();
        used_ = 0;
    }

private:
    // Block b holds 256 << b bytes up to block 8 (64 KB), then 64 KB each; start(b) is the sum of
    // all earlier capacities.
    static size_t cap(size_t b) { return b < kGrowing ? size_t(1) << (kFirstShift + b) : kBlock; }
    static size_t start(size_t b)
    {
        return b < kGrowing ? (size_t(1) << kFirstShift) * ((size_t(1) << b) - 1) : kGrowingTotal + (b - kGrowing) * kBlock;
    }

    Pool* pool_ = nullptr;
    std::vector<char*> blocks_;
    std::vector<QByteArray> large_;
    size_t used_ = 0; // of the last block
};

// "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" -> Julian day and ms of the day, without building a QDateTime
// (a local QDateTime consults the time zone on every construction).
bool parseStamp(const char* p, qsizetype len, qint64& day, int& msOfDay);

// Date-times are kept as a naive (zone-free) count: Julian day * ms-per-day + ms of the day.
constexpr qint64 kMsPerDay = 86400000;

// Zone-free: the date and the wall-clock time of t are combined as given, with no conversion to
// UTC; decodeDateTime reverses it.
qint64 encodeDateTime(const QDateTime& t)
{
    return t.date().toJulianDay() * kMsPerDay + t.time().msecsSinceStartOfDay();
}

#ifdef __GLIBC__
// Every date cell becomes a local QDateTime, and while TZ is unset glibc looks at /etc/localtime
// again on each conversion (a stat, often a read): half the time of a 500-line basket. Naming the
// same file keeps the zone and lets glibc keep what it read. A zone changed while the program runs
// is then seen at its next start. Qt reads ":/etc/localtime" as "the system zone".
const bool kYerelSaatBirKezOkunur = [] {
    // Runs once at static initialisation, and the bool exists only to run it. The final 0 given to
    // setenv also leaves an existing TZ untouched.
    if (!std::getenv("TZ"))
        ::setenv("TZ", ":/etc/localtime", 0);
    return true;
}();
#endif

// Splits with floor semantics so negative values still decode: v = -1 gives day -1 and ms
// 86399999, one millisecond before midnight.
QDateTime decodeDateTime(qint64 v)
{
    qint64 day = v / kMsPerDay;
    qint64 ms = v % kMsPerDay;
    if (ms < 0) {
        ms += kMsPerDay;
        --day;
    }
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// One column's cells, held in the store chosen by kind. NULLs sit in a separate bit set, so every
// store keeps one entry per row, NULL or not. The add* methods append one cell and advance rows,
// and set overwrites one. Whenever a value does not suit the current store, toVariant moves every
// cell into QVariant cells, and the column never leaves that kind.
struct Column {
    explicit Column(Pool* p) : pool(p), ints(p), dbls(p), spans(p), bytes(p) {}
    // Deep copy into the new pool; nullBits, vars and the large values are copied by their own
    // containers.
    Column(const Column& o, Pool* p)
        : pool(p), name(o.name), declared(o.declared), kind(o.kind), rows(o.rows), nullBits(o.nullBits),
          ints(o.ints, p), dbls(o.dbls, p), spans(o.spans, p), bytes(o.bytes, p), vars(o.vars)
    {
    }
    // Moves keep the pool pointer, so a moved Column still draws on the same Pool.
    Column(Column&&) noexcept = default;
    Column& operator=(Column&&) noexcept = default;

    Pool* pool;
    QString name;
    RowSet::ColumnType declared = RowSet::ColumnType::Auto;
    Kind kind = Kind::Empty;
    // Cells added to this column. RowSet's rows counts completed rows, so the two differ while a
    // row is being built.
    size_t rows = 0;
    std::vector<quint64> nullBits; // grown only when a NULL arrives
    Chunked<qint64> ints;          // Int, Bool, DateTime
    Chunked<double> dbls;
    Chunked<Span> spans;           // Text, Blob
    ByteArena bytes;
    std::vector<QVariant> vars;

    size_t size() const { return rows; }

    // Rows past the end of nullBits are not NULL, since the bit set grows only for NULLs.
    bool isNull(size_t r) const
    {
        const size_t w = r >> 6;
        return w < nullBits.size() && (nullBits[w] >> (r & 63)) & 1;
    }
    // Clearing a bit beyond the array does nothing. Setting one grows the array by half again, so
    // a run of NULLs does not resize it each time. Example: r = 130 is word 2, and the array grows
    // to 4 words.
    void setNull(size_t r, bool null)
    {
        const size_t w = r >> 6;
        if (w >= nullBits.size()) {
            if (!null)
                return;
            nullBits.resize(w + 1 + w / 2, 0);
        }
        if (null)
            nullBits[w] |= quint64(1) << (r & 63);
        else
            nullBits[w] &= ~(quint64(1) << (r & 63));
    }

    // Builds a fresh QVariant from the typed store on every call: Text is decoded from UTF-8, and
    // DateTime is rebuilt as a local QDateTime each time.
    QVariant cell(size_t r) const
    {
        if (isNull(r))
            return {};
        switch (kind) {
        case Kind::Empty: return {};
        case Kind::Int: return QVariant(qlonglong(ints[r]));
        case Kind::Bool: return QVariant(ints[r] != 0);
        case Kind::Double: return QVariant(dbls[r]);
        case Kind::Text: return QString::fromUtf8(bytes.at(spans[r]), ByteArena::length(spans[r]));
        case Kind::Blob: return QByteArray(bytes.at(spans[r]), ByteArena::length(spans[r]));
        case Kind::DateTime: return decodeDateTime(ints[r]);
        case Kind::Variant: return vars[r];
        }
        return {};
    }

    // Placeholder storage for NULL cells so every store of the active kind has one entry per row.
    void pushPlaceholder()
    {
        // An Empty column stores nothing for NULLs; become fills those rows in once a kind is
        // chosen.
        switch (kind) {
        case Kind::Empty: break;
        case Kind::Int:
        case Kind::Bool:
        case Kind::DateTime: ints.push_back(0); break;
        case Kind::Double: dbls.push_back(0); break;
        case Kind::Text:
        case Kind::Blob: spans.push_back({0, 0}); break;
        case Kind::Variant: vars.emplace_back(); break;
        }
    }

    // Sets the kind and fills the new store with one zero entry per row so far. It is only reached
    // from Empty, so those rows are all NULLs whose bits are already set.
    void become(Kind k)
    {
        kind = k;
        const size_t n = rows;
        switch (k) {
        case Kind::Int:
        case Kind::Bool:
        case Kind::DateTime: ints.assign(n, 0); break;
        case Kind::Double: dbls.assign(n, 0); break;
        case Kind::Text:
        case Kind::Blob: spans.assign(n, {0, 0}); break;
        case Kind::Variant: vars.assign(n, QVariant()); break;
        case Kind::Empty: break;
        }
    }

    // Converts every row, NULLs becoming invalid QVariants, then drops the typed stores. The
    // arena's blocks stay in the pool, unreachable, until the result goes.
    void toVariant()
    {
        if (kind == Kind::Variant)
            return;
        std::vector<QVariant> v;
        v.reserve(rows);
        for (size_t r = 0; r < rows; ++r)
            v.push_back(cell(r));
        ints.clear();
        dbls.clear();
        spans.clear();
        bytes.clear();
        vars = std::move(v);
        kind = Kind::Variant;
    }

    // Widens every stored integer, placeholders for NULL rows included, so the double store lines
    // up row for row.
    void intToDouble()
    {
        Chunked<double> d(pool);
        for (size_t r = 0; r < ints.size(); ++r)
            d.push_back(double(ints[r]));
        dbls = std::move(d);
        ints.clear();
        kind = Kind::Double;
    }

    bool fits(qsizetype len) const { return bytes.fits(len); }

    Span store(const char* p, qsizetype len) { return bytes.store(p, len); }

    // Lets a declared type refine the kind that the first value would pick: Int into Bool or
    // Double, and Text into DateTime or Blob. Any other pairing keeps the natural kind. Example:
    // in a Double-declared column whose first value is the integer 3, that value is stored as 3.0.
    Kind emptyKindFor(Kind natural) const
    {
        using CT = RowSet::ColumnType;
        switch (declared) {
        case CT::Bool:
            if (natural == Kind::Int || natural == Kind::Bool)
                return Kind::Bool;
            break;
        case CT::Double:
            if (natural == Kind::Int || natural == Kind::Double)
                return Kind::Double;
            break;
        case CT::DateTime:
            if (natural == Kind::Text)
                return Kind::DateTime;
            break;
        case CT::Blob:
            if (natural == Kind::Text)
                return Kind::Blob;
            break;
        default: break;
        }
        return natural;
    }

    // Used for every NULL, whatever the kind; the null bit is the only thing that marks the row.
    void addNull()
    {
        pushPlaceholder();
        setNull(rows, true);
        ++rows;
    }

    // A Bool column stores 0 or 1 (5 becomes 1), and a Double column converts the value. Text,
    // Blob, DateTime and Variant columns turn into Variant and keep the number as qlonglong.
    void addInt(qint64 v)
    {
        if (kind == Kind::Empty)
            become(emptyKindFor(Kind::Int));
        switch (kind) {
        case Kind::Int: ints.push_back(v); break;
        case Kind::Bool: ints.push_back(v != 0); break;
        case Kind::Double: dbls.push_back(double(v)); break;
        default:
            toVariant();
            vars.emplace_back(qlonglong(v));
        }
        ++rows;
    }

    // The first Bool fixes the kind as Bool without looking at the declared type; an Int column
    // keeps the value as 0 or 1.
    void addBool(bool v)
    {
        if (kind == Kind::Empty)
            become(Kind::Bool);
        switch (kind) {
        case Kind::Int:
        case Kind::Bool: ints.push_back(v ? 1 : 0); break;
        default:
            toVariant();
            vars.emplace_back(v);
        }
        ++rows;
    }

    // An integer column turns into Double on the first double value, widening its earlier rows;
    // any kind other than Double becomes Variant.
    void addDouble(double v)
    {
        if (kind == Kind::Empty)
            become(emptyKindFor(Kind::Double));
        if (kind == Kind::Int)
            intToDouble();
        if (kind == Kind::Double) {
            dbls.push_back(v);
        } else {
            toVariant();
            vars.emplace_back(v);
        }
        ++rows;
    }

    // Text or blob bytes, copied in. A DateTime column keeps text that parses as a stamp as its
    // number. Text that does not parse, a kind mismatch, or a value the arena refuses all turn the
    // column into Variant, with text decoded from UTF-8.
    void addBytes(Kind natural, const char* p, qsizetype len)
    {
        if (kind == Kind::Empty)
            become(emptyKindFor(natural));
        if (kind == Kind::DateTime && natural == Kind::Text) {
            // stored date-time text: kept as its 8-byte value; text that is no date keeps its text
            qint64 day;
            int ms;
            if (parseStamp(p, len, day, ms)) {
                ints.push_back(day * kMsPerDay + ms);
                ++rows;
                return;
            }
        }
        if (kind == natural && fits(len)) {
            spans.push_back(store(p, len));
        } else {
            toVariant();
            if (natural == Kind::Blob)
                vars.emplace_back(QByteArray(p, len));
            else
                vars.emplace_back(QString::fromUtf8(p, len));
        }
        ++rows;
    }

    void addDateTime(const QDateTime& t)
    {
        if (kind == Kind::Empty)
            become(Kind::DateTime);
        if (kind == Kind::DateTime) {
            ints.push_back(encodeDateTime(t));
        } else {
            toVariant();
            vars.emplace_back(t);
        }
        ++rows;
    }

    // For any type without a typed store; the column becomes Variant even if it was Empty.
    void addOther(const QVariant& v)
    {
        toVariant();
        vars.push_back(v);
        ++rows;
    }

    // Overwrite one cell (edits); keeps the column's kind where the value fits it.
    void set(size_t r, const QVariant& v)
    {
        // NULL leaves the stored value in place and only sets the bit.
        if (!v.isValid() || v.isNull()) {
            setNull(r, true);
            return;
        }
        // The same integer types that RowSet::addVariant sends to addInt.
        const int t = v.typeId();
        const bool integral = t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt
            || t == QMetaType::ULongLong || t == QMetaType::Short || t == QMetaType::UShort
            || t == QMetaType::Long || t == QMetaType::ULong;
        // An Empty column takes its kind from this value, following the same choices as the add*
        // methods; types with no typed store give Variant.
        if (kind == Kind::Empty) {
            Kind k = Kind::Variant;
            if (integral)
                k = emptyKindFor(Kind::Int);
            else if (t == QMetaType::Bool)
                k = Kind::Bool;
            else if (t == QMetaType::Double || t == QMetaType::Float)
                k = Kind::Double;
            else if (t == QMetaType::QString)
                k = emptyKindFor(Kind::Text);
            else if (t == QMetaType::QByteArray)
                k = Kind::Blob;
            else if (t == QMetaType::QDateTime)
                k = Kind::DateTime;
            become(k);
        }
        switch (kind) {
        case Kind::Int:
            if (integral || t == QMetaType::Bool) {
                ints[r] = v.toLongLong();
                setNull(r, false);
                return;
            }
            break;
        case Kind::Bool:
            if (integral || t == QMetaType::Bool) {
                ints[r] = v.toLongLong() != 0 || (t == QMetaType::Bool && v.toBool());
                setNull(r, false);
                return;
            }
            break;
        case Kind::Double:
            if (integral || t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Bool) {
                dbls[r] = v.toDouble();
                setNull(r, false);
                return;
            }
            break;
        case Kind::Text:
            // Each UTF-16 unit takes at most 3 bytes in UTF-8, so size * 3 bounds the encoded
            // length before any encoding is done. The old bytes stay in the arena; only the span
            // changes.
            if (t == QMetaType::QString && fits(v.toString().size() * 3)) {
                const QByteArray u = v.toString().toUtf8();
                spans[r] = store(u.constData(), u.size());
                setNull(r, false);
                return;
            }
            break;
        case Kind::Blob:
            if (t == QMetaType::QByteArray && fits(v.toByteArray().size())) {
                const QByteArray b = v.toByteArray();
                spans[r] = store(b.constData(), b.size());
                setNull(r, false);
                return;
            }
            break;
        case Kind::DateTime:
            if (t == QMetaType::QDateTime) {
                ints[r] = encodeDateTime(v.toDateTime());
                setNull(r, false);
                return;
            }
            break;
        default: break;
        }
        // Any other combination converts the whole column first, then writes the value.
        toVariant();
        vars[r] = v;
        setNull(r, false);
    }
};

// Makes column lookup case-insensitive, in both addColumn and columnIndex.
QString fold(const QString& name)
{
    return name.toCaseFolded();
}

// Reads exactly n decimal digits and moves p past them. On short input or a non-digit it returns
// -1 and leaves p partly advanced, which callers ignore because they then fail.
int digits(const char*& p, const char* end, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i, ++p) {
        if (p >= end || *p < '0' || *p > '9')
            return -1;
        v = v * 10 + (*p - '0');
    }
    return v;
}

} // namespace

// The shared part of a RowSet: the columns, the name index, the count of completed rows, and the
// pool that all typed cells live in. Copying it deep-copies every column into the new object's own
// pool.
struct RowSet::Data {
    Data() = default;
    // pool is built by its default initializer before cols, so pool.get() is ready when the
    // columns are copied.
    Data(const Data& o) : index(o.index), rows(o.rows)
    {
        cols.reserve(o.cols.size());
        for (const Column& c : o.cols)
            cols.emplace_back(c, pool.get());
    }

    std::unique_ptr<Pool> pool = std::make_unique<Pool>(); // declared first: the columns point into it
    std::vector<Column> cols;
    QHash<QString, int> index;
    int rows = 0;

    // When names repeat after case folding, the index keeps the first column, so columnIndex finds
    // that one; the later ones are reachable only by number.
    void addColumn(const QString& name, ColumnType type)
    {
        Column c(pool.get());
        c.name = name;
        c.declared = type;
        const QString key = fold(name);
        if (!index.contains(key))
            index.insert(key, int(cols.size()));
        cols.push_back(std::move(c));
    }
};

RowSet::RowSet() : d_(std::make_shared<Data>()) {}

RowSet::RowSet(QStringList columns) : d_(std::make_shared<Data>())
{
    for (const QString& c : columns)
        d_->addColumn(c, ColumnType::Auto);
}

// Copy-on-write: a RowSet that shares its Data with another copy takes a deep copy before writing,
// so the other copies keep their cells. The cursor position belongs to each object and is
// unaffected.
void RowSet::detach()
{
    if (d_.use_count() > 1)
        d_ = std::make_shared<Data>(*d_);
}

int RowSet::columnCount() const { return int(d_->cols.size()); }

QString RowSet::columnName(int col) const
{
    return col >= 0 && col < columnCount() ? d_->cols[size_t(col)].name : QString();
}

QStringList RowSet::columnNames() const
{
    QStringList l;
    l.reserve(columnCount());
    for (const Column& c : d_->cols)
        l << c.name;
    return l;
}

// Returns -1 for an unknown name.
int RowSet::columnIndex(const QString& name) const
{
    return d_->index.value(fold(name), -1);
}

int RowSet::rowCount() const { return d_->rows; }

// Reports the active typed kind; while a column is Empty or Variant it falls back to the declared
// type, Auto by default.
RowSet::ColumnType RowSet::columnType(int col) const
{
    if (col < 0 || col >= columnCount())
        return ColumnType::Auto;
    switch (d_->cols[size_t(col)].kind) {
    case Kind::Int: return ColumnType::Int;
    case Kind::Bool: return ColumnType::Bool;
    case Kind::Double: return ColumnType::Double;
    case Kind::Text: return ColumnType::Text;
    case Kind::Blob: return ColumnType::Blob;
    case Kind::DateTime: return ColumnType::DateTime;
    case Kind::Empty:
    case Kind::Variant: break;
    }
    return d_->cols[size_t(col)].declared;
}

// Out-of-range coordinates give an invalid QVariant, not an error.
QVariant RowSet::value(int row, int col) const
{
    if (row < 0 || row >= d_->rows || col < 0 || col >= columnCount())
        return {};
    return d_->cols[size_t(col)].cell(size_t(row));
}

static DbError fieldNotFound(const QString& name)
{
    return DbError(QStringLiteral("Field '%1' not found").arg(name), DbError::Kind::Command);
}

// Unlike the numbered overload, an unknown name throws.
QVariant RowSet::value(int row, const QString& name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw fieldNotFound(name);
    return value(row, c);
}

// A cell out of range counts as NULL.
bool RowSet::isNull(int row, int col) const
{
    if (row < 0 || row >= d_->rows || col < 0 || col >= columnCount())
        return true;
    return d_->cols[size_t(col)].isNull(size_t(row));
}

// The cursor runs from 0 to rowCount, where rowCount means past the end. Example with 2 rows:
// first returns true at 0, next returns true at 1, then false at 2, and further calls to next stay
// at 2.
bool RowSet::first()
{
    pos_ = 0;
    return d_->rows > 0;
}

bool RowSet::next()
{
    if (pos_ < d_->rows)
        ++pos_;
    return pos_ < d_->rows;
}

bool RowSet::eof() const { return pos_ >= d_->rows; }
int RowSet::position() const { return pos_; }
// Clamped: 5 on a 3-row set puts the cursor at 3, past the end.
void RowSet::setPosition(int row) { pos_ = qBound(0, row, d_->rows); }

// At eof the cursor is past the last row, so this yields an invalid QVariant rather than throwing.
QVariant RowSet::field(const QString& name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw fieldNotFound(name);
    return value(pos_, c);
}

QVariant RowSet::field(int col) const
{
    if (col < 0 || col >= columnCount())
        throw DbError(QStringLiteral("Field index %1 out of range").arg(col), DbError::Kind::Command);
    return value(pos_, col);
}

// Text view of the current row's field. NULL gives an empty string and bools give True or False.
// Date-times use dd.MM.yyyy, adding the time only when it is not midnight, and doubles keep up to
// 15 significant digits.
QString RowSet::asString(const QString& name) const
{
    const QVariant v = field(name);
    switch (v.typeId()) {
    case QMetaType::UnknownType: return QString();
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("dd.MM.yyyy"))
                                       : t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    default: return v.toString();
    }
}

// Converts leniently, returning 0 wherever no integer comes out. Doubles are rounded (2.6 gives
// 3). Text is trimmed and tried first as an integer, then as a double, so 3.7 with spaces around
// it gives 4. NaN, infinities and unparsable text give 0.
qint64 RowSet::asInt64(const QString& name) const
{
    const QVariant v = field(name);
    switch (v.typeId()) {
    case QMetaType::UnknownType: return 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        return std::isfinite(d) ? qRound64(d) : 0;
    }
    case QMetaType::QString: {
        bool ok = false;
        const QString s = v.toString().trimmed();
        qint64 i = s.toLongLong(&ok);
        if (ok)
            return i;
        const double d = s.toDouble(&ok);
        return ok && std::isfinite(d) ? qRound64(d) : 0;
    }
    default: {
        bool ok = false;
        const qint64 i = v.toLongLong(&ok);
        return ok ? i : 0;
    }
    }
}

// Saturates instead of wrapping: 5000000000 becomes 2147483647.
int RowSet::asInt(const QString& name) const
{
    const qint64 v = asInt64(name);
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Text is trimmed before parsing; NULL and anything that does not convert give 0.
double RowSet::asDouble(const QString& name) const
{
    const QVariant v = field(name);
    if (!v.isValid())
        return 0;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok ? d : 0;
}

// Text counts as true for true in any case or for a nonzero number, so 0.5 is true while yes and 0
// are false. NULL is false, and other types compare their numeric value with 0.
bool RowSet::toBool(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: return false;
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0;
    }
    default: return v.toDouble() != 0;
    }
}

bool RowSet::asBool(const QString& name) const { return toBool(field(name)); }

// A date becomes midnight of that day, text goes through the stamp parser, and any other type
// gives an invalid QDateTime.
QDateTime RowSet::asDateTime(const QString& name) const
{
    const QVariant v = field(name);
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString: return parseDateTime(v.toString());
    default: return {};
    }
}

// Adds one whole row from values in column order: missing trailing values become NULL and extra
// values are ignored. Throws if an add* row is half built, since these cells would land in the
// middle of it.
void RowSet::appendRow(std::vector<QVariant> row)
{
    detach();
    if (addCol_ != 0)
        throw DbError(QStringLiteral("RowSet: a row is still being added"));
    for (size_t c = 0; c < d_->cols.size(); ++c)
        addVariant(c < row.size() ? row[c] : QVariant());
    endRow();
}

// The range is checked before detaching, so a bad cell leaves shared data shared.
void RowSet::setValue(int row, int col, const QVariant& v)
{
    if (row < 0 || row >= d_->rows || col < 0 || col >= columnCount())
        throw DbError(QStringLiteral("RowSet: cell %1,%2 out of range").arg(row).arg(col));
    detach();
    d_->cols[size_t(col)].set(size_t(row), v);
}

// Only detaches; chunked storage has nothing to reserve.
void RowSet::reserve(int rows)
{
    detach();
    Q_UNUSED(rows); // chunked storage grows without copying
}

// Changes only the declared type. It steers the kind of a column that is still Empty and what
// columnType reports for Empty or Variant columns, but converts no stored cells.
void RowSet::setColumnType(int col, ColumnType type)
{
    detach();
    if (col >= 0 && col < columnCount())
        d_->cols[size_t(col)].declared = type;
}

// Columns can be added only before the first completed row, since existing rows would have no cell
// for them.
void RowSet::addColumn(const QString& name, ColumnType type)
{
    detach();
    if (d_->rows > 0)
        throw DbError(QStringLiteral("RowSet: columns are fixed once rows exist"));
    d_->addColumn(name, type);
}

// The add* calls assume the caller holds the only reference while building (backends do).
#define LISTE_CUR_COL                                                                              \
    if (addCol_ >= columnCount())                                                                  \
        throw DbError(QStringLiteral("RowSet: more cells than columns"));                          \
    Column& col = d_->cols[size_t(addCol_++)]

void RowSet::addNull()
{
    // The macro takes the next column of the row being built and advances addCol_, throwing once a
    // row has more cells than columns.
    LISTE_CUR_COL;
    col.addNull();
}

void RowSet::addInt(qint64 v)
{
    LISTE_CUR_COL;
    col.addInt(v);
}

void RowSet::addBool(bool v)
{
    LISTE_CUR_COL;
    col.addBool(v);
}

void RowSet::addDouble(double v)
{
    LISTE_CUR_COL;
    col.addDouble(v);
}

void RowSet::addText(const char* utf8, qsizetype len)
{
    LISTE_CUR_COL;
    col.addBytes(Kind::Text, utf8, len);
}

// Encodes to UTF-8 and shares the byte path, so QString text and raw text end in the same store.
void RowSet::addText(const QString& v)
{
    const QByteArray u = v.toUtf8();
    addText(u.constData(), u.size());
}

void RowSet::addBlob(const char* data, qsizetype len)
{
    LISTE_CUR_COL;
    col.addBytes(Kind::Blob, data, len);
}

void RowSet::addDateTime(const QDateTime& v)
{
    LISTE_CUR_COL;
    // An invalid date-time is stored as NULL.
    if (!v.isValid())
        col.addNull();
    else
        col.addDateTime(v);
}

#undef LISTE_CUR_COL

// Dispatches by type to the typed add* calls. NULL or invalid values become NULL, a QDate becomes
// midnight of that day, and anything else is stored as a QVariant cell through addOther.
void RowSet::addVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        addNull();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: addInt(v.toLongLong()); return;
    case QMetaType::Bool: addBool(v.toBool()); return;
    case QMetaType::Double:
    case QMetaType::Float: addDouble(v.toDouble()); return;
    case QMetaType::QString: addText(v.toString()); return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        addBlob(b.constData(), b.size());
        return;
    }
    case QMetaType::QDateTime: addDateTime(v.toDateTime()); return;
    case QMetaType::QDate: addDateTime(QDateTime(v.toDate(), QTime(0, 0))); return;
    default: break;
    }
    // addOther does not go through the macro, so the column bound check is repeated here.
    if (addCol_ >= columnCount())
        throw DbError(QStringLiteral("RowSet: more cells than columns"));
    d_->cols[size_t(addCol_++)].addOther(v);
}

void RowSet::endRow()
{
    // Missing trailing cells are NULL.
    while (addCol_ < columnCount())
        addNull();
    // Resetting addCol_ starts the next row at column 0; rows counts completed rows only.
    addCol_ = 0;
    ++d_->rows;
}

namespace {

// Accepts surrounding spaces, a 4-digit year and a 2-digit month and day. After that it allows a
// space or T, HH:mm, then :ss and a fraction, and a trailing Z that is skipped, not applied as a
// zone. Each field needs exactly its digit count, the parts must form a valid QDate and QTime, and
// anything left over fails.
bool parseStamp(const char* p, qsizetype len, qint64& day, int& msOfDay)
{
    const char* end = p + len;
    while (p < end && *p == ' ')
        ++p;
    while (end > p && end[-1] == ' ')
        --end;
    const int y = digits(p, end, 4);
    if (y < 0 || p >= end || *p++ != '-')
        return false;
    const int mo = digits(p, end, 2);
    if (mo < 0 || p >= end || *p++ != '-')
        return false;
    const int d = digits(p, end, 2);
    if (d < 0 || !QDate::isValid(y, mo, d))
        return false;
    day = QDate(y, mo, d).toJulianDay();
    msOfDay = 0;
    if (p == end)
        return true;
    if (*p != ' ' && *p != 'T')
        return false;
    ++p;
    const int h = digits(p, end, 2);
    if (h < 0 || p >= end || *p++ != ':')
        return false;
    const int mi = digits(p, end, 2);
    if (mi < 0)
        return false;
    int sec = 0, ms = 0;
    if (p < end && *p == ':') {
        ++p;
        sec = digits(p, end, 2);
        if (sec < 0)
            return false;
        if (p < end && *p == '.') {
            ++p;
            // Fraction digits weigh 100, 10 and 1 ms, then 0, so .25 gives 250 ms and .1234 gives
            // 123.
            int scale = 100;
            while (p < end && *p >= '0' && *p <= '9') {
                ms += (*p - '0') * scale;
                scale /= 10;
                ++p;
            }
        }
    }
    if (p < end && *p == 'Z')
        ++p;
    if (p != end || !QTime::isValid(h, mi, sec, ms))
        return false;
    // Example: 14:07:09 with no fraction gives ((14 * 60 + 7) * 60 + 9) * 1000 = 50829000 ms.
    msOfDay = ((h * 60 + mi) * 60 + sec) * 1000 + ms;
    return true;
}

} // namespace

// Builds a local QDateTime from the parsed parts; text that is no stamp gives an invalid one.
QDateTime RowSet::parseDateTime(const char* p, qsizetype len)
{
    qint64 day;
    int ms;
    if (!parseStamp(p, len, day, ms))
        return {};
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(ms));
}

// Steps the statement to its end and appends each row, reading statement column c into column c
// for every column of the set. It neither detaches nor checks addCol_, so like the add* calls it
// expects sole ownership and no half-built row. Returns the final step code, SQLITE_DONE after the
// last row or an error code, for the caller to handle.
int RowSet::appendSqliteRows(sqlite3_stmt* st)
{
    // The hot loop of every embedded query: cells go straight into their column's store when the
    // column already has that type, and through the general path otherwise.
    const int n = columnCount();
    Column* cols = d_->cols.data();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            Column& col = cols[c];
            // The type is read before any accessor runs, since sqlite3_column_text and the like
            // can convert the stored value.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: {
                const qint64 v = sqlite3_column_int64(st, c);
                if (col.kind == Kind::Int) {
                    col.ints.push_back(v);
                    // The fast paths do what Column::addInt and the like would do for this kind,
                    // without their checks, and must keep rows in step with the store.
                    ++col.rows;
                } else {
                    col.addInt(v);
                }
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(st, c);
                if (col.kind == Kind::Double) {
                    col.dbls.push_back(v);
                    ++col.rows;
                } else {
                    col.addDouble(v);
                }
                break;
            }
            case SQLITE_TEXT: {
                // The text pointer holds only until the next step; store copies the bytes into the
                // arena. sqlite3_column_bytes is called after sqlite3_column_text, the order that
                // reports the length of the text just fetched.
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                const int len = sqlite3_column_bytes(st, c);
                if (col.kind == Kind::Text && col.fits(len)) {
                    col.spans.push_back(col.store(t, len));
                    ++col.rows;
                } else {
                    col.addBytes(Kind::Text, t, len);
                }
                break;
            }
            case SQLITE_BLOB: {
                const char* b = static_cast<const char*>(sqlite3_column_blob(st, c));
                col.addBytes(Kind::Blob, b, sqlite3_column_bytes(st, c));
                break;
            }
            // SQLITE_NULL and any other code are stored as NULL.
            default: col.addNull();
            }
        }
        // The row is completed directly; addCol_ stays 0 because no add* call advanced it.
        ++d_->rows;
    }
    return rc;
}

// Accepts the same forms as the byte overload, applied to the UTF-8 encoding of text.
QDateTime RowSet::parseDateTime(const QString& text)
{
    const QByteArray u = text.toUtf8();
    return parseDateTime(u.constData(), u.size());
}

} // namespace db
