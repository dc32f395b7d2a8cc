/*
 * Checks a store that keeps short texts in blocks of 16384 bytes and hands out 16-bit handles for
 * them. The store is global, so the fixture starts it before each test and releases it afterwards.
 * Most expected sizes follow from one rule: a text takes its length plus 3 bytes, in the first
 * block with room. The tests run into both limits, 128 blocks and 65535 handles.
 */
#include "lowlevel/far_string_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/errors.h"

using drawstat::FarStoreAdd;
using drawstat::FarStoreGet;
using drawstat::StoreHandle;

namespace {

class FarStoreTest : public ::testing::Test {
 protected:
  FarStoreTest() { drawstat::FarStoreInit(); }
  ~FarStoreTest() override { drawstat::FarStoreRelease(); }
  // For tests that expect room: a full store throws here instead of returning a handle.
  static StoreHandle Add(const std::string& text) {
    StoreHandle handle = 0;
    FarStoreAdd(handle, text);
    return handle;
  }
};

TEST_F(FarStoreTest, HandlesRunFromOneAndFetchTheirText) {
  EXPECT_EQ(Add("first"), 1);
  EXPECT_EQ(Add(""), 2);
  EXPECT_EQ(Add("third line"), 3);
  EXPECT_EQ(FarStoreGet(1), "first");
  EXPECT_EQ(FarStoreGet(2), "");
  EXPECT_EQ(FarStoreGet(3), "third line");
  EXPECT_EQ(FarStoreGet(0), "");
  EXPECT_EQ(FarStoreGet(4), "");
  EXPECT_EQ(FarStoreGet(65535), "");
  // 16384 - 8 - 3 - 13 = 16360; even the empty text costs 3 bytes.
  EXPECT_EQ(drawstat::FarStoreFreeBytes(0), 16384 - (3 + 5) - 3 - (3 + 10));
}

TEST_F(FarStoreTest, TextsKeepTheirFirst255Characters) {
  std::string longLine;
  for (int i = 0; i < 300; ++i) longLine += char('a' + i % 26);
  const StoreHandle handle = Add(longLine);
  EXPECT_EQ(FarStoreGet(handle), longLine.substr(0, 255));
  EXPECT_EQ(drawstat::FarStoreFreeBytes(0), 16384 - 258);
  // The length is given because the text starts with a zero byte, which would otherwise end it.
  const std::string bytes("\x00\xff\r\n\x1a", 5);  // any byte is text
  EXPECT_EQ(FarStoreGet(Add(bytes)), bytes);
}

TEST_F(FarStoreTest, SixThousandLinesOfSixtyCharactersFillTwentyFourBlocks) {
  // Each line is 55 + 5 = 60 characters, 63 bytes stored. A block takes 260 of them and has 4
  // bytes left; 6000 lines need 24 blocks.
  std::vector<StoreHandle> handles;
  for (int i = 0; i < 6000; ++i) handles.push_back(Add(std::string(55, '-') + std::to_string(10000 + i)));
  EXPECT_EQ(drawstat::FarStoreBlockCount(), 24);
  EXPECT_EQ(drawstat::FarStoreFreeBytes(0), 4);  // 260 records of 63 bytes
  for (int i : {0, 259, 260, 5999})
    EXPECT_EQ(FarStoreGet(handles[i]), std::string(55, '-') + std::to_string(10000 + i));
  // The first block with room takes a record: an empty line still fits in the first.
  EXPECT_EQ(FarStoreGet(Add("")), "");
  EXPECT_EQ(drawstat::FarStoreFreeBytes(0), 1);
  EXPECT_EQ(drawstat::FarStoreBlockCount(), 24);
}

TEST_F(FarStoreTest, AFullStoreIsTheOutOfMemoryFailure) {
  const std::string line(255, 'x');
  int stored = 0;
  StoreHandle handle = 0;
  while (drawstat::FarStoreTryAdd(handle, line)) ++stored;
  // 63 texts of 258 bytes fit in a block, 8064 in all, which leaves 130 bytes free in each.
  EXPECT_EQ(stored, 128 * (16384 / 258));
  EXPECT_EQ(drawstat::FarStoreBlockCount(), 128);
  EXPECT_EQ(handle, stored);  // a refused text leaves the handle as it was
  try {
    FarStoreAdd(handle, line);
    // Reached only if the call above did not throw.
    ADD_FAILURE() << "a 129th block was made";
  } catch (const pc::Failure& failure) {
    EXPECT_EQ(failure.kind(), pc::kOutOfMemory);
  }
  // Short texts still fit in the room the long ones left.
  EXPECT_EQ(Add("short"), stored + 1);
}

TEST_F(FarStoreTest, AfterTheLastSixteenBitHandleTheStoreTakesNoMore) {
  StoreHandle handle = 0;
  // Empty texts use up the handles first: 65535 of them fill only 13 blocks.
  for (int i = 1; i <= 65535; ++i) ASSERT_TRUE(drawstat::FarStoreTryAdd(handle, "")) << i;
  EXPECT_EQ(handle, 65535);
  EXPECT_FALSE(drawstat::FarStoreTryAdd(handle, "one more"));
  EXPECT_EQ(FarStoreGet(1), "");
}

TEST_F(FarStoreTest, ReleaseEmptiesTheStoreAndInitStartsTheHandlesAgain) {
  Add("one");
  Add("two");
  drawstat::FarStoreRelease();
  EXPECT_EQ(drawstat::FarStoreBlockCount(), 0);
  // An old handle reads as empty after the release, like one never given out.
  EXPECT_EQ(FarStoreGet(1), "");
  drawstat::FarStoreInit();
  EXPECT_EQ(Add("again"), 1);
  EXPECT_EQ(FarStoreGet(1), "again");
}

}  // namespace
