#include "engine/core/slot_table.hpp"

#include <gtest/gtest.h>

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

}  // namespace
