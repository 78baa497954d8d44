#include "engine/core/slot_table.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::SlotKey;
using engine::SlotTable;

TEST(SlotTableTest, AnEndedUseStaysStaleThroughEveryReuseOfItsSlot) {
  SlotTable<int> table;
  const SlotKey first = table.Take();
  table[first.index] = 7;
  ASSERT_NE(first.version, 0u) << "0 is never a key in use";
  ASSERT_NE(table.Find(first), nullptr);
  EXPECT_EQ(*table.Find(first), 7);
  table.Free(first.index);
  EXPECT_EQ(table.Find(first), nullptr);
  for (int i = 0; i < 100; ++i) {
    const SlotKey again = table.Take();
    ASSERT_EQ(again.index, first.index) << "the freed slot is taken again";
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(table[again.index], 7) << "a value is kept for the slot's next use";
    table.Free(again.index);
  }
  EXPECT_EQ(table.Find(SlotKey{99, 1}), nullptr) << "beyond the table";
  EXPECT_EQ(table.InUseCount(), 0u);
}

TEST(SlotTableTest, ARetiredSlotIsStaleAtOnceButTakenAgainOnlyOnceRecycled) {
  // What the tween system relies on: a tween ended mid-pass is stale at once, while its
  // record is still read until the pass is over.
  SlotTable<int> table;
  table.Reserve(2);
  const SlotKey a = table.Take();
  const SlotKey b = table.Take();
  EXPECT_EQ(a.index, 0u) << "new slots go lowest first";
  EXPECT_EQ(b.index, 1u);
  table.Retire(a.index);
  EXPECT_EQ(table.Find(a), nullptr);
  const SlotKey c = table.Take();
  EXPECT_NE(c.index, a.index) << "not reused before it is recycled";
  table.Recycle(a.index);
  table.Free(c.index);
  EXPECT_EQ(table.Take().index, c.index) << "the most recently freed first";
  EXPECT_EQ(table.Take().index, a.index);
  EXPECT_EQ(table.InUseCount(), 3u);
}

TEST(SlotTableTest, RoomReadiedAheadNeverChangesWhichSlotATakeGets) {
  // Routines resume in slot order: readying room before a match must leave every later
  // take as it would have been, freed slots first and new ones lowest first.
  const auto run = [](bool readyAhead) {
    SlotTable<int> table;
    std::vector<std::uint32_t> taken;
    for (int i = 0; i < 4; ++i) table.Take();
    table.Free(1);
    table.Free(3);
    if (readyAhead) table.Reserve(64);
    for (int i = 0; i < 4; ++i) taken.push_back(table.Take().index);
    table.Free(taken[2]);
    for (int i = 0; i < 2; ++i) taken.push_back(table.Take().index);
    return taken;
  };
  const std::vector<std::uint32_t> plain = run(false);
  EXPECT_EQ(plain, (std::vector<std::uint32_t>{3, 1, 4, 5, 4, 6}));
  EXPECT_EQ(run(true), plain);
}

}  // namespace
