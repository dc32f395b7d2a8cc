/*
 * Keeps strings packed in large blocks and finds them by number. Adding takes the first block with
 * room, makes a new one when none has, and gives out the next handle; reading walks the records
 * from the first block on, so its cost grows with what is stored. No single record can be removed:
 * only emptying the whole store frees memory, and handles then start from 1 again.
 */
#include "lowlevel/far_string_store.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "pc/errors.h"
#include "runtime/program_start.h"

namespace drawstat {

namespace {
// A block holds records packed from its first byte: the handle (16 bits,
// low byte first), the length n, then the n characters.
struct StoreBlock {
  std::unique_ptr<uint8_t[]> bytes;
  // Falls by each record's size; records are only added at the end, so used() is also where the
  // next one goes.
  int free = kStoreBlockSize;
  int used() const { return kStoreBlockSize - free; }
};

struct Store {
  std::vector<StoreBlock> blocks;
  StoreHandle lastHandle = 0;
};
Store store;

const AtProgramStart reset([] { store = Store{}; });

constexpr int kRecordHead = 3;

bool AddBlock() {
  if (int(store.blocks.size()) >= kStoreMaxBlocks) return false;
  StoreBlock block;
  block.bytes.reset(new (std::nothrow) uint8_t[kStoreBlockSize]);
  if (!block.bytes) return false;
  store.blocks.push_back(std::move(block));
  return true;
}

StoreBlock* BlockWithRoom(int need) {
  for (StoreBlock& block : store.blocks)
    if (block.free >= need) return &block;
  return nullptr;
}
}  // namespace

void FarStoreInit() { store = Store{}; }

bool FarStoreTryAdd(StoreHandle& handle, std::string_view text) {
  // The length must fit the record's single length byte.
  text = text.substr(0, kStoreMaxLength);
  // At most 255 + 3 = 258 bytes, so a new block has room for it.
  const int need = int(text.size()) + kRecordHead;
  // Handles are 16 bits: once they are used up the store takes no more.
  if (store.lastHandle == UINT16_MAX) return false;
  StoreBlock* block = BlockWithRoom(need);
  if (!block) {
    if (!AddBlock()) return false;
    // Taken only after the block is added, since push_back may move the others.
    block = &store.blocks.back();
  }
  const StoreHandle candidate = StoreHandle(store.lastHandle + 1);
  uint8_t* record = block->bytes.get() + block->used();
  record[0] = uint8_t(candidate & 0xFF);
  record[1] = uint8_t(candidate >> 8);
  record[2] = uint8_t(text.size());
  std::copy(text.begin(), text.end(), record + kRecordHead);
  block->free -= need;
  store.lastHandle = candidate;
  handle = candidate;
  return true;
}

void FarStoreAdd(StoreHandle& handle, std::string_view text) {
  if (!FarStoreTryAdd(handle, text)) throw pc::Failure(pc::kOutOfMemory, "the string store is full");
}

std::string FarStoreGet(StoreHandle handle) {
  if (handle == 0) return {};
  for (const StoreBlock& block : store.blocks) {
    const uint8_t* bytes = block.bytes.get();
    // Each step skips head and text: a first record "ABC" takes bytes 0 to 5, so the next head is
    // at 6.
    for (int at = 0; at + kRecordHead <= block.used(); at += kRecordHead + bytes[at + 2]) {
      if (StoreHandle(bytes[at] | bytes[at + 1] << 8) == handle)
        return std::string(reinterpret_cast<const char*>(bytes + at + kRecordHead), bytes[at + 2]);
    }
  }
  return {};
}

void FarStoreRelease() { store = Store{}; }

int FarStoreBlockCount() { return int(store.blocks.size()); }

int FarStoreFreeBytes(int block) {
  return block >= 0 && block < int(store.blocks.size()) ? store.blocks[size_t(block)].free : 0;
}

}  // namespace drawstat
