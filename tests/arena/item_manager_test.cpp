/*
 * Runs the item manager in a headless match and checks how pick-ups are placed, refilled, dropped,
 * taken, expired and torn down. A test edits the settings row, builds the arena with MakeMap and
 * then calls Place, which needs that arena. Place installs a copy of the row and steps frames
 * until the placement routine ends, so a row change made later has no effect until the next Place.
 * Results are read from the manager's two lists, from availableType, and from Dropped, which
 * returns field pick-ups found in neither list. Trains are stood directly on items, and the take
 * happens in the frames run afterwards.
 */
#include "item_fixture.hpp"

#include "arena/grid.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/pool/pooled_object.hpp"
#include "match/match_trace.hpp"
#include "tests/support/json_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using test::ItemFixture;

// Squared distance on the ground plane, with y ignored. Compare it with a squared limit: 3 units
// of spacing is tested as 9.0.
float SqrXZ(glm::vec3 a, glm::vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }

class ItemManagerTest : public ItemFixture {};

// The target of 7 splits into five non-coin types, one each, and 7 - 5 = 2 coin boxes.
// availableType holds the types not on the field, so a full field leaves it empty.
TEST_F(ItemManagerTest, TheFieldHoldsEachNonCoinTypeOncePlusCoinBoxesSpacedApart) {
  MakeMap({12, 16});
  Place(GameMode::Hunting);
  const auto expect = [this](const char* when) {
    const auto counts = TypeCounts();
    for (const ItemType type : {ItemType::X2, ItemType::Div2, ItemType::SpeedUp, ItemType::Magnet, ItemType::Shield})
      EXPECT_EQ(counts[static_cast<std::size_t>(type)], 1) << ItemTypeName(type) << " " << when;
    EXPECT_EQ(counts[static_cast<std::size_t>(ItemType::BoxCoin)], 2) << when;
    EXPECT_TRUE(items->availableType.empty()) << when;
    const std::vector<Pickup*> field = OnField();
    // OnField also finds pick-ups that are in neither list, so 7 here rules out a stray object
    // that allItem would not show.
    EXPECT_EQ(field.size(), 7u) << when;
    // The placement rule sees the items through the wiring: 3 units apart, 3 from the player.
    for (std::size_t i = 0; i < field.size(); ++i) {
      const glm::vec3 p = field[i]->GetTransform().Position();
      EXPECT_GE(SqrXZ(p, glm::vec3(0.0f)), 9.0f) << when;
      for (std::size_t j = i + 1; j < field.size(); ++j)
        EXPECT_GE(SqrXZ(p, field[j]->GetTransform().Position()), 9.0f) << when;
      EXPECT_TRUE(field[i]->Takeable()) << when;
    }
  };
  expect("after the placement");
  RunSeconds(35.0);  // three refills of a full field add nothing
  expect("after three refills");
  EXPECT_TRUE(items->allEventItem.empty());
}

// The three modes share one fixture, so each pass has to remove its items and arena at the end, or
// leftovers would enter the next pass's counts.
TEST_F(ItemManagerTest, EventItemsOnlyInEventMatchesPlacedAndDropped) {
  struct Case {
    GameMode mode;
    std::size_t placedEvent;
    bool dropsEvent;
  };
  for (const Case c : {Case{GameMode::Hunting, 0, false}, Case{GameMode::Survival, 0, false},
                       Case{GameMode::Event, 4, true}}) {
    SCOPED_TRACE(GameModeName(c.mode));
    MakeMap({12, 16});
    Place(c.mode);
    EXPECT_EQ(items->allEventItem.size(), c.placedEvent);
    EXPECT_EQ(items->allItem.size(), 7u);

    Train& victim = StandingTrain({5.0f, 0.0f, -8.0f}, 2);
    victim.Die(true);  // a kill with a drop
    RunSeconds(1.0);
    const std::vector<Pickup*> dropped = Dropped();
    EXPECT_EQ(dropped.size(), 10u);
    // Compared for each drop, so a mixed burst fails: all ten are event items in Event mode, none
    // in the other two.
    for (const Pickup* p : dropped) EXPECT_EQ(dynamic_cast<const EventItem*>(p) != nullptr, c.dropsEvent);

    RunSeconds(25.0);  // refills keep to the targets; the drops have vanished
    EXPECT_EQ(items->allEventItem.size(), c.placedEvent);
    EXPECT_EQ(items->allItem.size(), 7u);
    EXPECT_TRUE(Dropped().empty());

    items->DestroyAndStopRefillItem();
    EXPECT_TRUE(OnField().empty());
    Scene().Destroy(map->Object());
    RunFrames(1);
  }
}

TEST_F(ItemManagerTest, DropBurstUsesTheWalkableNeighboursAndKeepsTheNumber) {
  // Cells around (4, 4) blocked; the corner (-6, -6) has three neighbours inside.
  std::vector<glm::ivec2> ring;
  // Closes the eight cells around (4, 4) but leaves the middle open, so a death there has no
  // walkable neighbour and drops nothing.
  for (int x = 3; x <= 5; ++x)
    for (int y = 3; y <= 5; ++y)
      if (x != 4 || y != 4) ring.emplace_back(x, y);
  MakeMap({6, 6}, ring);
  row->maxItem = 0;
  Place(GameMode::Hunting);

  struct Case {
    glm::ivec2 cell;
    std::size_t dropped;
  };
  // The corner offers only (-5, -6), (-6, -5) and (-5, -5), yet ten drops are still expected, so
  // cells must be reused.
  for (const Case c : {Case{{0, 0}, 10}, Case{{-6, -6}, 10}, Case{{4, 4}, 0}}) {
    SCOPED_TRACE(testing::Message() << "(" << c.cell.x << ", " << c.cell.y << ")");
    items->OnTrainDie(Grid::GridToRealPos(c.cell) + glm::vec3(0.2f, 0.0f, -0.1f));
    RunSeconds(1.0);
    const std::vector<Pickup*> dropped = Dropped();
    EXPECT_EQ(dropped.size(), c.dropped);
    for (const Pickup* p : dropped) {
      const glm::vec3 at = p->GetTransform().Position();
      const glm::ivec2 landed = Grid::RealToGridPos(at);
      EXPECT_TRUE(map->CanMove(landed));
      // The larger axis offset is 1 for all eight neighbours, diagonals included, and 0 for the
      // death cell itself: (-5, -5) seen from (-6, -6) gives max(1, 1) = 1.
      EXPECT_EQ(std::max(std::abs(landed.x - c.cell.x), std::abs(landed.y - c.cell.y)), 1) << "a neighbour cell";
      // Cell centres lie on whole coordinates, so this limits the scatter to 0.4 either side of
      // the centre; 1e-4 absorbs float rounding.
      EXPECT_LE(std::abs(at.x - static_cast<float>(landed.x)), 0.4f + 1e-4f);
      EXPECT_LE(std::abs(at.z - static_cast<float>(landed.y)), 0.4f + 1e-4f);
    }
    items->DestroyAndStopRefillItem();
  }
}

TEST_F(ItemManagerTest, DropsCannotBeTakenDuringTheirJump) {
  MakeMap({12, 16});
  row->maxItem = 0;
  Place(GameMode::Hunting);
  // Every drop spawns right on a head: taken at once if it were takeable.
  StandingTrain({6.0f, 0.0f, 6.0f}, 3);
  items->OnTrainDie({6.0f, 0.0f, 6.0f});
  RunSeconds(0.55);  // the first drop has landed; the last spawned about 0.15 s ago
  std::vector<Pickup*> dropped = Dropped();
  ASSERT_EQ(dropped.size(), 10u);
  for (const Pickup* p : dropped) EXPECT_FALSE(p->Takeable());

  // Another head sits on the first landed drop.
  const engine::Ref<Pickup> first(dropped.front());
  StandingTrain(first->GetTransform().Position(), 3);
  RunFrames(3);
  EXPECT_EQ(Dropped().size(), 10u) << "nothing is taken before the burst has landed";

  RunSeconds(0.2);  // 0.5 s after the last spawn
  // Asked through its own reference, because a taken pick-up is switched off and Dropped no longer
  // returns it.
  EXPECT_FALSE(first->Object().IsOn()) << "taken once takeable";
  for (const Pickup* p : Dropped()) EXPECT_TRUE(p->Takeable());
}

TEST_F(ItemManagerTest, DropsVanishOnTheRealClock) {
  MakeMap({12, 16});
  row->maxItem = 0;
  Place(GameMode::Hunting);
  items->OnTrainDie({6.0f, 0.0f, 6.0f});
  // RunSeconds counts game time, so 2.4 / 0.25 = 9.6 real seconds. The game clock advances only
  // 2.55 s in total, and a ten-second lifetime counted on it would leave the drops lying.
  Clock().SetTimeScale(0.25f);
  RunSeconds(2.4);  // 9.6 s of real time
  EXPECT_EQ(Dropped().size(), 10u);
  RunSeconds(0.15);  // 10.2 s of real time
  EXPECT_TRUE(Dropped().empty());
}

TEST_F(ItemManagerTest, AFailedPlacementIsSkippedAndTheRefillGoesOn) {
  // One row of seven cells; 3 units from the player at the origin leaves only x = -3 and
  // x = 3, so two items fit and the other five placements find no cell.
  MakeMap({3, 0});
  Place(GameMode::Hunting);
  EXPECT_EQ(items->allItem.size(), 2u);
  // Each non-coin type is either placed or waiting in availableType: 2 + 3 = 5 here. A failed
  // placement that used up its type would lower the sum.
  EXPECT_EQ(NonCoinOnField() + static_cast<int>(items->availableType.size()), 5) << "no type is lost";

  std::set<ItemType> seen;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // Walks a copy, because DestroyItem removes the entry from allItem while the loop runs.
    for (const engine::Ref<Item>& r : std::vector<engine::Ref<Item>>(items->allItem)) {
      seen.insert(r->type);
      items->DestroyItem(*r);
    }
    EXPECT_TRUE(items->allItem.empty());
    // Slightly more than one 10 s period, so a refill falls inside the wait wherever the period
    // began.
    RunSeconds(10.2);
    EXPECT_EQ(items->allItem.size(), 2u) << "the refill places again";
    EXPECT_EQ(NonCoinOnField() + static_cast<int>(items->availableType.size()), 5) << "no type is lost";
  }
  EXPECT_GT(seen.size(), 2u) << "the types not placed at first were placed later";
  // With room for two of the five types, three are still waiting after each placement; coin boxes
  // are expected only when none is.
  EXPECT_EQ(seen.count(ItemType::BoxCoin), 0u);
}

TEST_F(ItemManagerTest, ATakenItemGoesBackToThePoolAndReturnsAtTheNextRefill) {
  MakeMap({12, 16});
  Place(GameMode::Hunting);
  const double placedAt = Clock().GameTime();
  Item* x2 = FindPlaced(ItemType::X2);
  ASSERT_NE(x2, nullptr);
  // Kept because FindPlaced stops returning the item once it is taken, while the object itself
  // lives on in the pool.
  engine::SceneObject* x2Object = &x2->Object();

  Train& taker = StandingTrain(x2->GetTransform().Position(), 3);
  RunFrames(2);
  EXPECT_EQ(taker.Level(), 4) << "X2 raised the head";
  EXPECT_FALSE(x2Object->IsOn());
  EXPECT_TRUE(x2Object->Find<engine::PooledObject>()->InPool());
  EXPECT_EQ(FindPlaced(ItemType::X2), nullptr);
  EXPECT_EQ(items->availableType, std::vector<ItemType>{ItemType::X2});
  EXPECT_EQ(items->allItem.size(), 6u);

  // A coin box taken changes no type list; a loose cube takes nothing.
  Item* coin = FindPlaced(ItemType::BoxCoin);
  ASSERT_NE(coin, nullptr);
  StandingTrain(coin->GetTransform().Position(), 1);
  Item* magnet = FindPlaced(ItemType::Magnet);
  ASSERT_NE(magnet, nullptr);
  pool->SpawnBasicCube(0, magnet->GetTransform().Position(), glm::quat(1, 0, 0, 0));
  RunFrames(2);
  EXPECT_EQ(items->allItem.size(), 5u);
  EXPECT_EQ(items->availableType, std::vector<ItemType>{ItemType::X2});
  EXPECT_EQ(FindPlaced(ItemType::Magnet), magnet);

  // Measured from the placement, not from now: if that ended at 1.0 s and the clock reads 1.1 s,
  // this runs 9.7 s and stops at 10.8 s, just short of the refill.
  RunSeconds(placedAt + 9.8 - Clock().GameTime());
  EXPECT_EQ(items->allItem.size(), 5u) << "not before the refill";
  RunSeconds(0.5);
  EXPECT_EQ(items->allItem.size(), 7u);
  Item* again = FindPlaced(ItemType::X2);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(&again->Object(), x2Object) << "the pooled instance is reused";
  EXPECT_TRUE(items->availableType.empty());
}

TEST_F(ItemManagerTest, TwoCubesOnOneItemInOneStepTakeItOnce) {
  MakeMap({12, 16});
  Place(GameMode::Hunting);
  Item* x2 = FindPlaced(ItemType::X2);
  ASSERT_NE(x2, nullptr);
  // Both cubes of a standing train cover the item when it becomes takeable.
  x2->SetTakeable(false);
  const glm::vec3 at = x2->GetTransform().Position();
  Train& train = StandingTrain(at, 5);
  train.AddCube(pool->SpawnCube(1, 0, false, at, glm::quat(1, 0, 0, 0)));
  RunSeconds(0.6);  // the body cube has grown in
  ASSERT_EQ(train.Count(), 2);
  // Switched on only when both cubes are in place; otherwise the head would take the item alone
  // during the wait above.
  x2->SetTakeable(true);
  RunFrames(2);
  // A second take in the same step would give level 7 and list X2 twice in availableType.
  EXPECT_EQ(train.Level(), 6) << "raised once";
  EXPECT_EQ(items->availableType, std::vector<ItemType>{ItemType::X2});
}

TEST_F(ItemManagerTest, OnlyThePlayersTrainCountsTheEventItemsItTakes) {
  MatchTrace& trace = MatchTrace::Open(Engine(), DataFolder() / "trace.jsonl");
  for (const bool mine : {false, true}) {
    SCOPED_TRACE(mine ? "player" : "opponent");
    MakeMap({12, 16});
    // Keeps regular items off the field, so the train can take nothing but event items.
    row->maxItem = 0;
    Place(GameMode::Event);
    gm->EventItemNumber = 0;
    // This counter is not reset between passes as EventItemNumber is, so only the difference is
    // checked.
    const int collectsBefore = ui->CollectCount(false);
    ASSERT_EQ(items->allEventItem.size(), 4u);
    EventItem* target = items->allEventItem.front().Get();
    const glm::vec3 where = target->GetTransform().Position();
    Train& train = StandingTrain(where, 1, mine);
    RunFrames(2);
    EXPECT_FALSE(target->Object().IsOn());
    EXPECT_EQ(items->allEventItem.size(), 3u);
    EXPECT_EQ(gm->EventItemNumber, mine ? 1 : 0);
    EXPECT_EQ(ui->CollectCount(false) - collectsBefore, mine ? 1 : 0);
    if (mine) {
      EXPECT_EQ(ui->LastCollectPos(), where);
    }

    items->DestroyAndStopRefillItem();
    // The opponent pass fills aiTrains and the player pass sets MyTrain; both are cleared so that
    // no train of this pass stays in the roster.
    train.DestroyForNewGame();
    roster->MyTrain.Reset();
    roster->aiTrains.clear();
    Scene().Destroy(map->Object());
    RunFrames(1);
  }
  // Every pick-up is a match event, the event items' too, whoever takes them.
  trace.Flush();
  int pickUps = 0;
  for (const auto& line : test::ReadJsonLines(DataFolder() / "trace.jsonl"))
    if (line.at("event") == "item" && line.value("type", "") == "EventItem") ++pickUps;
  // One take per pass, 1 + 1 = 2, although EventItemNumber rises only in the player's.
  EXPECT_EQ(pickUps, 2);
}

TEST_F(ItemManagerTest, TeardownDuringABurstLeavesNothingAndStopsTheRefill) {
  MakeMap({12, 16});
  Place(GameMode::Event);
  items->OnTrainDie({6.0f, 0.0f, 6.0f});
  RunFrames(4);  // the burst is half out
  items->DestroyAndStopRefillItem();
  EXPECT_TRUE(OnField().empty());
  EXPECT_TRUE(items->allItem.empty());
  EXPECT_TRUE(items->allEventItem.empty());
  // Long enough for two refill periods, so a refill routine that survived the teardown would show
  // up.
  RunSeconds(25.0);
  EXPECT_TRUE(OnField().empty()) << "no refill and no burst after the teardown";

  // The next match starts clean: everything placed is takeable, the drops' switch-off
  // left on pooled instances does not carry over.
  Place(GameMode::Event);
  EXPECT_EQ(items->allItem.size(), 7u);
  EXPECT_EQ(items->allEventItem.size(), 4u);
  for (const Pickup* p : OnField()) EXPECT_TRUE(p->Takeable());
}

}  // namespace
