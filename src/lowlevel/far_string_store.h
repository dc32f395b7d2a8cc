#pragma once
// FARSTRQ: the far string store. Many short strings kept outside the
// program's own strings, in blocks of 16384 bytes, each found again by the
// handle it was given when it was stored.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drawstat {

// Issued 1, 2, 3 ... in order of storing; 0 stands for no string.
using StoreHandle = uint16_t;

inline constexpr int kStoreBlockSize = 16384;
inline constexpr int kStoreMaxBlocks = 128;
inline constexpr size_t kStoreMaxLength = 255;  // longer texts keep their first 255 characters

// Empties the store: no blocks, last handle 0.
void FarStoreInit();
// Stores `text` and sets `handle` to its new handle. When no block has room
// and none can be had, this is the out-of-memory failure.
void FarStoreAdd(StoreHandle& handle, std::string_view text);
// The same, but a full store answers false (and leaves `handle` alone).
bool FarStoreTryAdd(StoreHandle& handle, std::string_view text);
// The stored text; empty for handle 0 or a handle that is not in the store.
std::string FarStoreGet(StoreHandle handle);
// Frees every block and empties the store.
void FarStoreRelease();

// What the store holds, for the tests of its packing.
int FarStoreBlockCount();
int FarStoreFreeBytes(int block);  // block 0 is the first one made

}  // namespace drawstat
