/*
 * Checks the byte layout, read and write positions, growth and refusals of BufferHelper. Values go
 * in through WriteData or Write and are then either compared as raw bytes or read back with the
 * matching Read call. The buffer stores no type tags that a reader could check, so reads must
 * follow the order and types of the writes. Where content runs short, the tests look at three
 * things together: the result or exception, the read position afterwards, and the number of error
 * lines logged.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "foundation/data/buffer_helper.h"

namespace vesk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Counts error lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor has to remove it, and the object must not be copied or moved. The count is declared
// before the id so that it is already zero when the sink is registered.
struct ErrorCount {
    ErrorCount() : id(log::addErrorSink([this](std::string_view) { ++count; })) {}
    ~ErrorCount() { log::removeErrorSink(id); }
    int count = 0;
    int id;
};

// Numbers are stored low byte first: int16 -2 is 0xFFFE and becomes FE FF, and 1.0f is 0x3F800000.
// Text and byte blocks carry a four-byte length in front, so an empty block still takes four
// bytes.
TEST(BufferHelper, ValuesHaveTheirWireForm) {
    struct Case {
        const char* what;
        void (*write)(BufferHelper&);
        Bytes bytes;
    };
    const Case cases[] = {
        {"int32", [](BufferHelper& b) { b.WriteData(std::int32_t{1}); }, {1, 0, 0, 0}},
        {"text", [](BufferHelper& b) { b.WriteData("abc"); }, {3, 0, 0, 0, 'a', 'b', 'c'}},
        {"int16", [](BufferHelper& b) { b.WriteData(std::int16_t{-2}); }, {0xFE, 0xFF}},
        {"bool", [](BufferHelper& b) { b.WriteData(true); }, {1}},
        {"empty block", [](BufferHelper& b) { b.WriteData(Bytes{}); }, {0, 0, 0, 0}},
        {"float", [](BufferHelper& b) { b.WriteData(1.0f); }, {0, 0, 0x80, 0x3F}},
    };
    for (const auto& c : cases) {
        BufferHelper b;
        c.write(b);
        EXPECT_EQ(b.GetSendBuffer(), c.bytes) << c.what;
    }
}

TEST(BufferHelper, WhatIsWrittenReadsBack) {
    BufferHelper b(0);  // no storage: the first write makes one
    b.WriteData(std::int64_t{-5});
    b.WriteData(std::uint16_t{65535});
    b.WriteData(2.5);
    b.WriteData(u'车');
    b.WriteData("倒车入库");
    b.WriteData(Vec3{1, 2, 3});
    b.WriteData(Bytes{9, 8});
    // A dictionary has no writer of its own here: it is an int32 entry count, 2, followed by that
    // many key and value pairs.
    b.WriteData(std::int32_t{2}), b.WriteData("k"), b.WriteData(std::int32_t{7}), b.WriteData("m"),
        b.WriteData(std::int32_t{8});
    EXPECT_EQ(b.ReadInt64(), -5);
    EXPECT_EQ(b.ReadUInt16(), 65535);
    EXPECT_EQ(b.ReadDouble(), 2.5);
    EXPECT_EQ(b.ReadChar(), u'车');
    EXPECT_EQ(b.ReadStr(), "倒车入库");
    EXPECT_EQ(b.ReadVector3(), (Vec3{1, 2, 3}));
    EXPECT_EQ(b.ReadBytes(), (Bytes{9, 8}));
    EXPECT_EQ(b.ReadSToIDict(), (std::map<std::string, std::int32_t>{{"k", 7}, {"m", 8}}));
    EXPECT_EQ(b.GetSendBuffeLength(), 0);
}

TEST(BufferHelper, GrowsAndCompacts) {
    BufferHelper b(4);
    b.Write(Bytes{1, 2, 3}, 3);
    b.Write(Bytes{4, 5, 6}, 3);
    // Six bytes do not fit in the four asked for, so the second write has to enlarge the storage
    // and keep the first three bytes.
    EXPECT_EQ(b.Capacity(), 9);
    EXPECT_EQ(b.GetCopyOfContent(), (Bytes{1, 2, 3, 4, 5, 6}));

    BufferHelper c(16);
    c.Write(Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10);
    c.Read(4);
    c.FormationBuffer();
    EXPECT_EQ(c.ReadIndex(), 0);
    EXPECT_EQ(c.WriteIndex(), 6);
    // Reading four of ten bytes leaves six, which move to the front. The seventh place held a 6
    // before, so the 0 shows that the vacated tail is cleared.
    EXPECT_EQ(Bytes(c.ByteBuffer().begin(), c.ByteBuffer().begin() + 7), (Bytes{4, 5, 6, 7, 8, 9, 0}));

    BufferHelper empty;
    EXPECT_TRUE(empty.GetSendBuffer().empty());
    EXPECT_EQ(empty.GetCopyOfContent(), std::nullopt);
}

TEST(BufferHelper, TooLittleContentIsRefusedAndLogged) {
    ErrorCount errors;
    BufferHelper b;
    b.WriteData(std::int32_t{4});
    EXPECT_THROW(b.ReadInt64(), std::out_of_range);
    EXPECT_EQ(b.ReadIndex(), 0) << "nothing consumed";
    EXPECT_EQ(b.Read(5), std::nullopt);
    EXPECT_EQ(errors.count, 2);

    // A corrupt negative text length must not move the read position backwards.
    BufferHelper text;
    text.WriteData(std::int32_t{7});
    text.WriteData(std::int32_t{-4});
    EXPECT_EQ(text.ReadInt32(), 7);
    EXPECT_EQ(text.ReadSize(-4), -1);
    EXPECT_THROW(text.ReadStr(), std::out_of_range);
    // The four-byte length is consumed before it is found to be negative, so the position is 4 + 4
    // = 8 and not 4.
    EXPECT_EQ(text.ReadIndex(), 8);
    EXPECT_EQ(errors.count, 4);
}

TEST(BufferHelper, ASmallerStorageGivenLaterIsNeverOverrun) {
    BufferHelper b;  // capacity 1024
    b.InitBuffer(Bytes{1, 2}, 2, 2, 0);
    b.WriteData(std::int32_t{0x01020304});  // past the two-byte storage: it grows
    EXPECT_GE(b.ByteBuffer().size(), 6u);
    EXPECT_EQ(b.GetCopyOfContent(), (Bytes{1, 2, 4, 3, 2, 1}));

    ErrorCount errors;
    BufferHelper lying;
    lying.InitBuffer(Bytes{1, 2}, 8, 8, 0);  // claims more content than its storage holds
    EXPECT_THROW(lying.ReadInt64(), std::out_of_range);
    EXPECT_EQ(lying.GetCopyOfContent(), std::nullopt);
    // The two refusals log one line between them: the throwing read and the empty copy do not both
    // report.
    EXPECT_EQ(errors.count, 1);
}

}  // namespace
}  // namespace vesk
