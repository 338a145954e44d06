/*
 * Packs values into a growing byte storage and reads them back in the same order, numbers as
 * little-endian and texts, lists and maps behind an int32 count. Typed writes end in Write, which
 * advances write_ and size_; reads claim their bytes through ReadSize, which advances read_ and
 * lowers size_, the number of unread bytes. Nothing in the bytes tells their type, so a reader
 * must ask for exactly what was written. Too little content makes the typed reads throw, while the
 * block reads return an empty optional. FormationBuffer reclaims the space of bytes already read.
 */
#include "foundation/data/buffer_helper.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "engine/core/log.h"

namespace vesk {

namespace {
constexpr const char* kNotEnough = "Buffer is not have enough content.";
constexpr int kGrowthFactor = 2;  // a grown storage holds twice the bytes that did not fit
}  // namespace

BufferHelper::BufferHelper() : buffer_(DEFAULT_BUFFER_SIZE, 0), capacity_(DEFAULT_BUFFER_SIZE) {}

// A size of 0 or less allocates nothing here; the first Write then makes the storage.
BufferHelper::BufferHelper(int bufferSize) {
    if (bufferSize > 0) {
        buffer_.assign(static_cast<std::size_t>(bufferSize), 0);
        capacity_ = bufferSize;
    }
}

// The whole block counts as written and unread, so there is no spare room and the next Write has
// to grow the storage.
BufferHelper::BufferHelper(std::vector<std::uint8_t> buffer) : buffer_(std::move(buffer)) {
    capacity_ = size_ = write_ = static_cast<int>(buffer_.size());
}

// The positions are taken as given and capacity_ is left as it was; Write and ReadSize hold them
// against the real storage when they are used.
void BufferHelper::InitBuffer(std::vector<std::uint8_t> buffer, int size, int writeIndex, int readIndex) {
    buffer_ = std::move(buffer);
    size_ = size;
    write_ = writeIndex;
    read_ = readIndex;
}

void BufferHelper::Write(std::span<const std::uint8_t> buffer, int size) {
    if (size <= 0) return;
    if (static_cast<std::size_t>(size) > buffer.size()) {
        log::error("Buffer write of {} bytes from a block of {}.", size, buffer.size());
        return;
    }
    if (write_ < 0) {
        log::error("Buffer write position {} is before the storage.", write_);
        return;
    }
    // Grow when the capacity says so, and also when the storage itself is smaller than the capacity claims.
    std::size_t needed = static_cast<std::size_t>(write_) + static_cast<std::size_t>(size);
    if (static_cast<std::size_t>(std::max(capacity_, 0)) < needed || buffer_.size() < needed) {
        // With write_ at 10, a capacity of 12 and 4 bytes to add, 14 are needed and the new
        // storage holds 10 + 2 * 4 = 18.
        int grown = write_ + kGrowthFactor * size;
        std::vector<std::uint8_t> storage(static_cast<std::size_t>(grown), 0);
        // Bytes already read are carried over too, so each byte keeps its index and read_ stays
        // valid.
        std::copy_n(buffer_.begin(), std::min(buffer_.size(), static_cast<std::size_t>(write_)), storage.begin());
        buffer_ = std::move(storage);
        capacity_ = grown;
    }
    std::copy_n(buffer.begin(), size, buffer_.begin() + write_);
    write_ += size;
    size_ += size;
}

// Counts bytes that are already in the storage as written, without copying any. Unlike Write it
// never grows the storage, and a count that does not fit changes nothing.
void BufferHelper::WriteSize(int size) {
    if (size < 0 || write_ < 0 || static_cast<std::size_t>(write_) + static_cast<std::size_t>(size) > buffer_.size()) {
        log::error("Buffer cannot count {} bytes past its storage.", size);
        return;
    }
    write_ += size;
    size_ += size;
}

// Copies the value's bytes out and reverses them on a big-endian machine, so the stored form is
// the same everywhere: the int32 258 becomes 02 01 00 00.
template <class T>
void BufferHelper::writeLittleEndian(T value) {
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(std::begin(bytes), std::end(bytes));
    Write(bytes, sizeof(T));
}

void BufferHelper::WriteData(std::int16_t v) {
    writeLittleEndian(v);
}
void BufferHelper::WriteData(std::uint16_t v) {
    writeLittleEndian(v);
}
void BufferHelper::WriteData(std::int32_t v) {
    writeLittleEndian(v);
}
void BufferHelper::WriteData(std::uint32_t v) {
    writeLittleEndian(v);
}
void BufferHelper::WriteData(std::int64_t v) {
    writeLittleEndian(v);
}
void BufferHelper::WriteData(std::uint64_t v) {
    writeLittleEndian(v);
}
void BufferHelper::WriteData(float v) {
    writeLittleEndian(v);
}
void BufferHelper::WriteData(double v) {
    writeLittleEndian(v);
}
void BufferHelper::WriteData(std::uint8_t v) {
    writeLittleEndian(v);
}
void BufferHelper::WriteData(bool v) {
    writeLittleEndian(v ? TRUE_BYTE : FALSE_BYTE);
}
void BufferHelper::WriteData(char16_t v) {
    writeLittleEndian(static_cast<std::uint16_t>(v));
}

void BufferHelper::WriteData(std::span<const std::uint8_t> block) {
    WriteData(static_cast<std::int32_t>(block.size()));
    WriteRawData(block);
}

// The count is in bytes, not characters: "abc" is stored as 03 00 00 00 61 62 63. An empty text is
// the count alone, as Write ignores a size of 0.
void BufferHelper::WriteData(std::string_view text) {
    WriteData(static_cast<std::int32_t>(text.size()));
    Write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, static_cast<int>(text.size()));
}

void BufferHelper::WriteData(Vec3 v) {
    WriteData(v.x), WriteData(v.y), WriteData(v.z);
}

void BufferHelper::WriteData(Quat q) {
    WriteData(q.x), WriteData(q.y), WriteData(q.z), WriteData(q.w);
}

// Claims the next bytes and returns the index of the first, or -1 with no position moved. With
// read_ at 4 and write_ at 10, a size of 6 returns 4 and a size of 7 is refused. The sum is made
// in long long because a corrupt length near the int limit would overflow an int.
int BufferHelper::ReadSize(int size) {
    // A negative size (a corrupt length) is too little content, as is anything outside the storage.
    long long end = static_cast<long long>(read_) + size;
    if (size < 0 || read_ < 0 || write_ < end || static_cast<long long>(buffer_.size()) < end) {
        log::error("{}", kNotEnough);
        return -1;
    }
    int start = read_;
    read_ += size;
    size_ -= size;
    return start;
}

// The skipped offset is consumed along with the result: Read(4, 2) at position 0 returns bytes 2
// to 5 and leaves read_ at 6.
std::optional<std::vector<std::uint8_t>> BufferHelper::Read(int size, int offset) {
    if (size < 0 || offset < 0) {
        log::error("{}", kNotEnough);
        return std::nullopt;
    }
    int start = ReadSize(offset + size);
    if (start < 0) return std::nullopt;
    auto first = buffer_.begin() + start + offset;
    return std::vector<std::uint8_t>(first, first + size);
}

// Throws when the content is too short, since no value of T could signal failure. The value's own
// bytes then stay unread, but fields read before it stay consumed.
template <class T>
T BufferHelper::readLittleEndian() {
    int start = ReadSize(sizeof(T));
    if (start < 0) throw std::out_of_range(kNotEnough);
    std::uint8_t bytes[sizeof(T)];
    std::copy_n(buffer_.begin() + start, sizeof(T), bytes);
    if constexpr (std::endian::native == std::endian::big) std::reverse(std::begin(bytes), std::end(bytes));
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

std::int32_t BufferHelper::ReadInt32() {
    return readLittleEndian<std::int32_t>();
}
std::uint32_t BufferHelper::ReadUInt32() {
    return readLittleEndian<std::uint32_t>();
}
std::int16_t BufferHelper::ReadInt16() {
    return readLittleEndian<std::int16_t>();
}
std::uint16_t BufferHelper::ReadUInt16() {
    return readLittleEndian<std::uint16_t>();
}
std::int64_t BufferHelper::ReadInt64() {
    return readLittleEndian<std::int64_t>();
}
std::uint64_t BufferHelper::ReadUInt64() {
    return readLittleEndian<std::uint64_t>();
}
bool BufferHelper::ReadBool() {
    // Any byte other than TRUE_BYTE reads as false.
    return readLittleEndian<std::uint8_t>() == TRUE_BYTE;
}
float BufferHelper::ReadFloat() {
    return readLittleEndian<float>();
}
double BufferHelper::ReadDouble() {
    return readLittleEndian<double>();
}
std::uint8_t BufferHelper::ReadByte() {
    return readLittleEndian<std::uint8_t>();
}
char16_t BufferHelper::ReadChar() {
    return static_cast<char16_t>(readLittleEndian<std::uint16_t>());
}

std::optional<std::vector<std::uint8_t>> BufferHelper::ReadBytes() {
    int length = ReadInt32();
    // A stored empty block also gives no value, so callers cannot tell it from a failed read by
    // the result. The count itself is consumed either way.
    if (length <= 0) return std::nullopt;
    return Read(length);
}

std::string BufferHelper::ReadStr() {
    int length = ReadInt32();
    // ReadSize refuses a negative length, so the cast to an unsigned size below only sees 0 or
    // more.
    int start = ReadSize(length);
    if (start < 0) throw std::out_of_range(kNotEnough);
    return std::string(reinterpret_cast<const char*>(buffer_.data()) + start, static_cast<std::size_t>(length));
}

Vec3 BufferHelper::ReadVector3() {
    // Separate declarations fix the order of the reads; as arguments of a parenthesised call they
    // could run in any order and swap components.
    float x = ReadFloat(), y = ReadFloat(), z = ReadFloat();
    return {x, y, z};
}

Quat BufferHelper::ReadQuaternion() {
    float x = ReadFloat(), y = ReadFloat(), z = ReadFloat(), w = ReadFloat();
    // The stored order is x, y, z, w, but the constructor takes w first.
    return Quat(w, x, y, z);
}

// Reads the count in front of a list or map; 0 is valid and gives an empty one. The count is not
// compared with the remaining content: one that is too large ends in a throw from an element's
// read.
int BufferHelper::readCount() {
    int count = ReadInt32();
    if (count < 0) {
        log::error("{}", kNotEnough);
        throw std::out_of_range(kNotEnough);
    }
    return count;
}

std::vector<std::int32_t> BufferHelper::ReadInt32List() {
    return ReadEnumList<std::int32_t>();
}

std::vector<float> BufferHelper::ReadFloatList() {
    std::vector<float> out;
    for (int n = readCount(); n > 0; --n) out.push_back(ReadFloat());
    return out;
}

std::vector<std::string> BufferHelper::ReadStrList() {
    std::vector<std::string> out;
    for (int n = readCount(); n > 0; --n) out.push_back(ReadStr());
    return out;
}

std::vector<std::vector<std::int32_t>> BufferHelper::ReadInt32List2V() {
    std::vector<std::vector<std::int32_t>> out;
    for (int n = readCount(); n > 0; --n) out.push_back(ReadInt32List());
    return out;
}

// Each row has its own count, so rows may differ in length: {{1, 2}, {3}} is the counts 2, 2 and 1
// and three floats, 24 bytes in all.
std::vector<std::vector<float>> BufferHelper::ReadFloatList2V() {
    std::vector<std::vector<float>> out;
    for (int n = readCount(); n > 0; --n) out.push_back(ReadFloatList());
    return out;
}

std::vector<std::vector<std::string>> BufferHelper::ReadStrList2V() {
    std::vector<std::vector<std::string>> out;
    for (int n = readCount(); n > 0; --n) out.push_back(ReadStrList());
    return out;
}

// Reads a count, then that many pairs, key before value. The result is sorted by key, whatever the
// stored order. A repeated key throws instead of replacing the earlier value, and the pairs read
// until then stay consumed.
template <class K, class V, class ReadK, class ReadV>
std::map<K, V> BufferHelper::readMap(ReadK readKey, ReadV readValue) {
    std::map<K, V> out;
    for (int n = readCount(); n > 0; --n) {
        K key = (this->*readKey)();
        V value = (this->*readValue)();
        if (!out.emplace(std::move(key), std::move(value)).second)
            throw std::invalid_argument("the same key comes twice in the map");
    }
    return out;
}

std::map<std::int32_t, std::int32_t> BufferHelper::ReadIToIDict() {
    return readMap<std::int32_t, std::int32_t>(&BufferHelper::ReadInt32, &BufferHelper::ReadInt32);
}
std::map<std::int32_t, std::string> BufferHelper::ReadIToSDict() {
    return readMap<std::int32_t, std::string>(&BufferHelper::ReadInt32, &BufferHelper::ReadStr);
}
std::map<std::int32_t, bool> BufferHelper::ReadIToBDict() {
    return readMap<std::int32_t, bool>(&BufferHelper::ReadInt32, &BufferHelper::ReadBool);
}
std::map<std::int32_t, float> BufferHelper::ReadIToFDict() {
    return readMap<std::int32_t, float>(&BufferHelper::ReadInt32, &BufferHelper::ReadFloat);
}
std::map<std::string, std::int32_t> BufferHelper::ReadSToIDict() {
    return readMap<std::string, std::int32_t>(&BufferHelper::ReadStr, &BufferHelper::ReadInt32);
}
std::map<std::string, std::string> BufferHelper::ReadSToSDict() {
    return readMap<std::string, std::string>(&BufferHelper::ReadStr, &BufferHelper::ReadStr);
}
std::map<std::string, bool> BufferHelper::ReadSToBDict() {
    return readMap<std::string, bool>(&BufferHelper::ReadStr, &BufferHelper::ReadBool);
}
std::map<std::string, float> BufferHelper::ReadSToFDict() {
    return readMap<std::string, float>(&BufferHelper::ReadStr, &BufferHelper::ReadFloat);
}

// Copies the unread bytes without consuming them, so reads go on from the same place afterwards.
std::optional<std::vector<std::uint8_t>> BufferHelper::GetCopyOfContent() const {
    if (size_ <= 0 || read_ < 0 || static_cast<std::size_t>(read_ + size_) > buffer_.size()) return std::nullopt;
    return std::vector<std::uint8_t>(buffer_.begin() + read_, buffer_.begin() + read_ + size_);
}

// Consumes what it returns, so a second call without a write in between gives an empty vector.
std::vector<std::uint8_t> BufferHelper::GetSendBuffer() {
    if (size_ <= 0) return {};
    auto content = Read(size_);
    return content ? std::move(*content) : std::vector<std::uint8_t>{};
}

// Views the storage without copying or consuming. The span becomes invalid when the storage is
// replaced, for instance by a Write that has to grow it.
int BufferHelper::GetSendBuffer(std::span<const std::uint8_t>& sendBuffer) const {
    sendBuffer = size_ > 0 ? std::span<const std::uint8_t>(buffer_) : std::span<const std::uint8_t>();
    return size_;
}

// Moves the unread bytes to the front and zeroes the rest. With 10 bytes of storage, read_ at 4
// and size_ 3, bytes 4 to 6 move to 0 to 2, the others become 0, and write_ ends at 3. Indexes
// obtained earlier no longer fit.
void BufferHelper::FormationBuffer() {
    // Limits the count to what the storage holds past read_, as InitBuffer accepts any numbers.
    int unread = std::clamp(size_, 0, std::max(0, static_cast<int>(buffer_.size()) - std::max(read_, 0)));
    if (read_ > 0 && unread > 0) std::copy_n(buffer_.begin() + read_, unread, buffer_.begin());
    std::fill(buffer_.begin() + unread,
              buffer_.begin() + std::min<std::size_t>(buffer_.size(), std::max(capacity_, unread)), std::uint8_t{0});
    read_ = 0;
    write_ = size_ = unread;
}

// Keeps the storage and its capacity, so later writes can fill it again without allocating.
void BufferHelper::ClearBuffer() {
    if (capacity_ > 0) std::fill(buffer_.begin(), buffer_.end(), std::uint8_t{0});
    size_ = read_ = write_ = 0;
}

}  // namespace vesk
