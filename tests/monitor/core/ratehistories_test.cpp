// The four rings, their time labels and the mini graph's bars.
#include "tests/monitor/core/engine_fixture.h"

#include <QSignalSpy>

namespace tavo::monitor::testing {
namespace {

// The reset takes two readings, so the first tick after it has its own
// step and its own slot.
TEST_F(EngineTest, PerSecondRingAdvancesFromTheFirstTickAfterAReset) {
  writeIni({QStringLiteral("Interface=2")});
  start();
  tick(0, 1280);
  EXPECT_EQ(engine->History.ulPerSecond.writeIndex, 1);
  EXPECT_EQ(engine->History.ulPerSecond.values[1], 10);
  EXPECT_EQ(engine->TimeLabels.perSecond[1], QTime(14, 5, 31));
  EXPECT_TRUE(engine->TimeLabels.perSecond[2].isNull());
  for (int t = 2; t <= 599; ++t) tick(0, 128);
  EXPECT_EQ(engine->History.ulPerSecond.writeIndex, 599);
  tick(0, 256);
  EXPECT_EQ(engine->History.ulPerSecond.writeIndex, 0);
  EXPECT_EQ(engine->History.ulPerSecond.values[0], 2);
  EXPECT_EQ(engine->History.dlPerSecond.writeIndex, 0);
}

TEST_F(EngineTest, ZeroCounterStillMakesTheRingAdvance) {
  // A watched entry reading 0 bytes is a reading too.
  src.rows.clear();
  src.set(QStringLiteral("dummy0"), 0, 0);
  writeIni({QStringLiteral("Interface=1")});
  start();
  ticks(5);
  EXPECT_EQ(engine->History.ulPerSecond.writeIndex, 5);
  EXPECT_EQ(engine->History.dlPerSecond.writeIndex, 5);
}

// The first minute after a start, or after a change of interface that
// came in the middle of a minute, has its mean over the ticks it had.
TEST_F(EngineTest, FirstMinuteHasTheMeanOfItsOwnTicks) {
  writeIni({QStringLiteral("Interface=2")});
  start();
  ticks(60, 7680000 / 60, 128);
  EXPECT_EQ(engine->History.dlPerMinute.writeIndex, 1);
  EXPECT_EQ(engine->History.dlPerMinute.newest(), 1000);
  EXPECT_EQ(engine->History.ulPerMinute.newest(), 1);
  ticks(20, 0, 0);
  engine->changeInterface(3);
  ticks(40, 0, 7680000 / 60, QStringLiteral("wlan0"));
  EXPECT_EQ(engine->History.ulPerMinute.writeIndex, 1);
  EXPECT_EQ(engine->History.ulPerMinute.newest(), 1000) << "40 ticks of 1000 kbit/s";
}

TEST_F(EngineTest, MiniGraphBarsFollowTheNewestSlots) {
  writeIni({QStringLiteral("Interface=2")});
  start();
  QSignalSpy spy(engine.get(), &MonitorEngine::miniGraphUpdated);
  tick();
  ASSERT_EQ(spy.count(), 1);  // the redraw asked by the reset
  for (float h : engine->MiniGraph) EXPECT_EQ(h, 0.0f);
  tick(65536, 0);   // 512 kbit/s
  tick(131072, 0);  // 1024 kbit/s
  tick(262144, 0);  // 2048 kbit/s
  EXPECT_FLOAT_EQ(engine->MiniGraph[0], 50.0f);
  EXPECT_FLOAT_EQ(engine->MiniGraph[1], 50.0f);
  EXPECT_FLOAT_EQ(engine->MiniGraph[2], 25.0f);
  EXPECT_FLOAT_EQ(engine->MiniGraph[3], 0.0f);
  EXPECT_EQ(spy.count(), 4);
  // The upload direction shows at the next redraw.
  engine->settings().setOption(Option::UL, true);
  EXPECT_FLOAT_EQ(engine->MiniGraph[0], 50.0f);
  tick();
  EXPECT_FLOAT_EQ(engine->MiniGraph[1], 0.0f);
}

TEST_F(EngineTest, MiniGraphScaleEdges) {
  writeIni({QStringLiteral("Interface=2"), QStringLiteral("DLLimit=0")});
  start();
  ticks(3, 0, 0);
  for (float h : engine->MiniGraph) EXPECT_FLOAT_EQ(h, 50.0f);  // a limit of 0 draws every bar full
  engine->applyGraphSettings(10, 0);
  tick(640, 0);  // 5 kbit/s
  EXPECT_FLOAT_EQ(engine->MiniGraph[0], 25.0f);
}

}  // namespace
}  // namespace tavo::monitor::testing
