#pragma once
/// A growable byte buffer with separate read and write positions, for building and parsing byte messages: values are
/// appended at the write position and consumed at the read position. Multi-byte values are little-endian; a text is
/// its UTF-8 byte count (32-bit) and bytes; a list or map is its 32-bit count and its elements.
///
/// Reading past the content logs "Buffer is not have enough content." and gives none (or, for a single value, throws
/// `std::out_of_range`). Nothing reads or writes outside the storage.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace vesk {

class BufferHelper {
public:
    static constexpr std::uint8_t FALSE_BYTE = 0;
    static constexpr std::uint8_t TRUE_BYTE = 1;
    static constexpr int DEFAULT_BUFFER_SIZE = 1024;

    /// A zeroed storage of 1024 bytes.
    BufferHelper();
    /// A storage of that many bytes; none for 0 or less (the first write makes one).
    explicit BufferHelper(int bufferSize);
    /// The bytes as content to read.
    explicit BufferHelper(std::vector<std::uint8_t> buffer);

    /// Replaces the storage, the size and both positions; the capacity stays.
    void InitBuffer(std::vector<std::uint8_t> buffer, int size, int writeIndex, int readIndex);

    const std::vector<std::uint8_t>& ByteBuffer() const { return buffer_; }
    int ReadIndex() const { return read_; }
    int WriteIndex() const { return write_; }
    int Capacity() const { return capacity_; }
    /// The unread byte count.
    int GetSendBuffeLength() const { return size_; }
    int GetSurplusCapacity() const { return capacity_ - write_; }

    // Writing.
    void Write(std::span<const std::uint8_t> buffer, int size);
    void WriteBuffer(std::span<const std::uint8_t> data, int size) { Write(data, size); }
    void WriteRawData(std::span<const std::uint8_t> buf) { Write(buf, static_cast<int>(buf.size())); }
    /// Counts `size` bytes that the caller placed into the storage at the write position itself.
    void WriteSize(int size);
    void SizeChanged() {}
    void WriteData(std::int16_t value);
    void WriteData(std::uint16_t value);
    void WriteData(std::int32_t value);
    void WriteData(std::uint32_t value);
    void WriteData(std::int64_t value);
    void WriteData(std::uint64_t value);
    void WriteData(float value);
    void WriteData(double value);
    void WriteData(std::uint8_t value);
    void WriteData(bool value);
    void WriteData(char16_t value);
    /// A byte block: its length, then its bytes. An absent block is written as an empty one.
    void WriteData(std::span<const std::uint8_t> block);
    void WriteData(const std::vector<std::uint8_t>& block) { WriteData(std::span<const std::uint8_t>(block)); }
    void WriteData(std::string_view text);
    void WriteData(const char* text) { WriteData(std::string_view(text)); }
    void WriteData(Vec3 value);
    void WriteData(Quat value);

    // Reading; each consumes what it reads.
    /// Reserves `size` bytes and returns where they start, or -1 (logged) when there are not enough.
    int ReadSize(int size);
    /// Consumes `offset` + `size` bytes and returns the last `size` of them.
    std::optional<std::vector<std::uint8_t>> Read(int size, int offset = 0);
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::int16_t ReadInt16();
    std::uint16_t ReadUInt16();
    std::int64_t ReadInt64();
    std::uint64_t ReadUInt64();
    /// True only for the byte 1.
    bool ReadBool();
    float ReadFloat();
    double ReadDouble();
    std::uint8_t ReadByte();
    char16_t ReadChar();
    /// None for a length of 0 or less.
    std::optional<std::vector<std::uint8_t>> ReadBytes();
    std::string ReadStr();
    Vec3 ReadVector3();
    Quat ReadQuaternion();

    std::vector<std::int32_t> ReadInt32List();
    std::vector<float> ReadFloatList();
    std::vector<std::string> ReadStrList();
    std::vector<std::vector<std::int32_t>> ReadInt32List2V();
    std::vector<std::vector<float>> ReadFloatList2V();
    std::vector<std::vector<std::string>> ReadStrList2V();
    // Maps; a repeated key throws `std::invalid_argument`.
    std::map<std::int32_t, std::int32_t> ReadIToIDict();
    std::map<std::int32_t, std::string> ReadIToSDict();
    std::map<std::int32_t, bool> ReadIToBDict();
    std::map<std::int32_t, float> ReadIToFDict();
    std::map<std::string, std::int32_t> ReadSToIDict();
    std::map<std::string, std::string> ReadSToSDict();
    std::map<std::string, bool> ReadSToBDict();
    std::map<std::string, float> ReadSToFDict();
    /// Values of an enumeration, each stored as a signed 32-bit number.
    template <class T>
    std::vector<T> ReadEnumList() {
        std::vector<T> out;
        for (int n = readCount(); n > 0; --n) out.push_back(static_cast<T>(ReadInt32()));
        return out;
    }

    // The whole content.
    /// The unread bytes, not consumed; none when there are none.
    std::optional<std::vector<std::uint8_t>> GetCopyOfContent() const;
    /// Consumes and returns the unread bytes.
    std::vector<std::uint8_t> GetSendBuffer();
    /// Hands out the storage itself (the content starts at `ReadIndex`) when there is content, and returns the
    /// unread count.
    int GetSendBuffer(std::span<const std::uint8_t>& sendBuffer) const;
    /// Moves the unread bytes to the start and zeroes the rest.
    void FormationBuffer();
    /// Zeroes the storage and empties the buffer.
    void ClearBuffer();

private:
    template <class T>
    void writeLittleEndian(T value);
    template <class T>
    T readLittleEndian();
    int readCount();
    template <class K, class V, class ReadK, class ReadV>
    std::map<K, V> readMap(ReadK readKey, ReadV readValue);

    std::vector<std::uint8_t> buffer_;
    int read_ = 0;
    int write_ = 0;
    int capacity_ = 0;
    int size_ = 0;
};

}  // namespace vesk
