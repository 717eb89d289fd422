/*
 * Checks the random pattern generator. Batches from SurprisePatterns, and single patterns from
 * SurprisePattern by seed and place, must close within MaxTicks, stay inside the figure and spread
 * across it. The same seed must give the same patterns whatever the thread count. SurpriseCheck
 * returns an empty string for a good pattern and a reason otherwise, and UniqueSurpriseName
 * settles clashing names. Unmeetable constraints throw ESurprise, and a cancelled search returns
 * an empty pattern. DrawWhole runs a pattern through TFigureRunner and records every segment end
 * through a TStrokeTap.
 */
#include "explore/surprise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "explore/thumbnail.h"
#include "machine/figure_period.h"
#include "machine/figure_runner.h"
#include "support/stroke_tap.h"

using namespace trochodraw;

namespace {

// Holds the segment count, how many segment ends fell outside the W×H figure, and the distinct
// whole-pixel positions of those ends.
struct TDrawnFigure {
  int Segments = 0;
  int Outside = 0;  // segment ends off the figure
  std::set<std::pair<int, int>> Pixels;
};

// The figure as the window would draw it, one whole period, watched segment by segment.
TDrawnFigure DrawWhole(const TPattern& P, uint64_t Ticks, int W, int H) {
  TFigureSpec description = PatternSpec(P);
  // Sets the figure to the constraint size so the outside count uses the same bounds that
  // SurpriseCheck uses.
  description.Figure = {W, H};
  TFigureWork work(description);
  TDrawnFigure d;
  // The tap's callback sees every stroke the simulation traces, and each stroke adds both of its
  // ends.
  trochodraw::testing::TStrokeTap tap(work.Sim, [&](const TTracedStroke& S) {
    ++d.Segments;
    for (TVector2 q : {S.From, S.To}) {
      if (q.X < 0 || q.Y < 0 || q.X >= W || q.Y >= H) ++d.Outside;
      // The casts truncate toward zero, and the set merges repeats, so Pixels holds only distinct
      // positions.
      d.Pixels.insert({static_cast<int>(q.X), static_cast<int>(q.Y)});
    }
  });
  TFigureRunner::Run(work.Sim, Ticks);
  return d;
}

TEST(SurpriseTest, EveryPatternOfManySeedsClosesInTimeAndFits) {
  TSurpriseConstraints c;
  // Tightens the budget so that every generated pattern must close within 12000 ticks.
  c.MaxTicks = 12000;
  for (uint64_t seed : {1u, 7u, 42u, 1234u, 99999u, 31337u}) {
    const TPatternArray list = SurprisePatterns(seed, 3, c);
    for (const TPattern& p : list) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + p.Name);
      EXPECT_FALSE(p.Name.empty());
      const TFigurePeriod period = FigurePeriod(PatternSpec(p).Settings);
      // Without an exact, moving period there is no whole figure to draw, so ASSERT stops the
      // checks on this pattern.
      ASSERT_TRUE(period.Moves && period.Exact);
      EXPECT_LE(period.Ticks, c.MaxTicks);
      const TDrawnFigure d = DrawWhole(p, period.Ticks, c.FigureWidth, c.FigureHeight);
      EXPECT_EQ(d.Outside, 0);
      // Not a dot or a line: hundreds of distinct pen positions spread over the figure.
      EXPECT_GT(d.Pixels.size(), 300u);
      int minX = c.FigureWidth, maxX = 0, minY = c.FigureHeight, maxY = 0;
      for (auto [x, y] : d.Pixels) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
      // The drawn extent must exceed a quarter of the width and an eighth of the height.
      EXPECT_GT(maxX - minX, c.FigureWidth / 4);
      EXPECT_GT(maxY - minY, c.FigureHeight / 8);
      // The generator's own check must agree with what was actually drawn.
      EXPECT_EQ(SurpriseCheck(p, c), "");
    }
  }
}

TEST(SurpriseTest, TheSameSeedGivesTheSamePatterns) {
  TSurpriseConstraints c;
  // The same seed and count, run on one thread and on three.
  const TPatternArray a = SurprisePatterns(2024, 4, c, 1);
  const TPatternArray b = SurprisePatterns(2024, 4, c, 3);
  EXPECT_EQ(a, b) << "the threads must not change what a seed makes";
  // Each pattern depends on its seed and place alone.
  EXPECT_EQ(SurprisePattern(2024, 2, c), a[2]);
  const TPatternArray other = SurprisePatterns(2025, 4, c, 1);
  EXPECT_NE(a, other);
  std::set<std::pair<double, double>> speeds;
  for (const TPattern& p : a) speeds.insert({p.RPM1, p.RPM2});
  EXPECT_GT(speeds.size(), 1u) << "nine of the same would be no surprise";
}

TEST(SurpriseTest, ChecksNameWhatIsWrong) {
  const TSurpriseConstraints c;
  // A pattern that passes the check; each case below breaks one copy of it in a single way.
  TPattern good = SurprisePattern(5, 0, c);
  ASSERT_EQ(SurpriseCheck(good, c), "");
  struct Case {
    const char* What;
    void (*Change)(TPattern&);
    const char* Reason;
  };
  const Case cases[] = {
      {"still", [](TPattern& p) { p.RPM1 = p.RPM2 = 0; }, "nothing moves"},
      // 31.3 RPM turns wheel 1 round after 60,000 ticks whatever the rest does.
      {"long", [](TPattern& p) { p.RPM1 = 31.3; }, "does not close within 20,000 ticks"},
      {"huge", [](TPattern& p) { p.Scale *= 3; }, "does not fit the figure"},
      {"shifted", [](TPattern& p) { p.OffsetX += 400; }, "does not fit the figure"},
      {"tiny", [](TPattern& p) { p.Scale = 0.1; }, "the pen travels too little"},
  };
  // Each change applies to a fresh copy of the good pattern and must give exactly its own reason.
  for (const Case& k : cases) {
    TPattern p = good;
    k.Change(p);
    EXPECT_EQ(SurpriseCheck(p, c), k.Reason) << k.What;
  }
}

TEST(SurpriseTest, NamesAreUniqueInABatch) {
  const TSurpriseConstraints c;
  // The words drawn for seed 3 name two of its first nine figures alike.
  TPatternArray drawn;
  std::set<std::string> drawnNames;
  // Each pattern is drawn on its own, so nothing stops two of them getting the same name.
  for (int i = 0; i < 9; ++i) {
    drawn.push_back(SurprisePattern(3, i, c));
    drawnNames.insert(drawn.back().Name);
  }
  // The rest of the test relies on seed 3 giving a clash, so it stops here when no clash occurs.
  ASSERT_LT(drawnNames.size(), 9u) << "the seed no longer shows the fault";
  const TPatternArray batch = SurprisePatterns(3, 9, c);
  std::set<std::string> names;
  for (size_t i = 0; i < batch.size(); ++i) {
    EXPECT_TRUE(names.insert(batch[i].Name).second) << batch[i].Name << " twice";
    // The first of the ones alike keeps its name, and every figure is the one drawn.
    const bool first = std::none_of(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(i),
                                    [&](const TPattern& p) { return p.Name == drawn[i].Name; });
    // Only the first pattern of a clashing group is sure to keep its drawn name; later ones are
    // renamed.
    if (first) {
      EXPECT_EQ(batch[i].Name, drawn[i].Name);
    }
    // Apart from the name, each batch entry equals the pattern drawn on its own, so renaming
    // changes nothing else.
    TPattern same = drawn[i];
    same.Name = batch[i].Name;
    EXPECT_EQ(batch[i], same);
  }
}

TEST(SurpriseTest, ATakenNameBecomesTheNextFreeOne) {
  // All 16×16 adjective-noun pairings, used to show what happens when every pairing is taken.
  std::vector<std::string> everyPairing;
  for (const char* a : {"Quiet", "Spun", "Amber", "Restless", "Folded", "Paper", "Hollow", "Velvet", "Tidal", "Silver",
                        "Wobbly", "Lunar", "Copper", "Woven", "Drifting", "Lazy"})
    for (const char* n : {"Comet", "Lantern", "Knot", "Orchid", "Spindle", "Lagoon", "Pretzel", "Halo", "Carousel",
                          "Shell", "Rosette", "Whirl", "Basket", "Bloom", "Nebula", "Loop"})
      everyPairing.push_back(std::string(a) + " " + n);
  struct Case {
    const char* Name;
    std::vector<std::string> Taken;
    const char* Want;
  };
  // Names compare without regard to case. A taken pairing moves to the next free noun after it,
  // and the last pairing wraps to the first one. When every pairing is taken, or the name is not
  // made of these words, a number from 2 up is appended, skipping any number that is taken.
  const Case cases[] = {
      {"Folded Orchid", {"Folded Comet"}, "Folded Orchid"},
      {"Folded Orchid", {"folded orchid"}, "Folded Spindle"},
      {"Folded Orchid", {"Folded Orchid", "FOLDED SPINDLE"}, "Folded Lagoon"},
      {"Lazy Loop", {"Lazy Loop"}, "Quiet Comet"},
      {"Folded Orchid", everyPairing, "Folded Orchid 2"},
      {"Mobius", {"Mobius", "mobius 2"}, "Mobius 3"},
      {"Folded Nothing", {"Folded Nothing"}, "Folded Nothing 2"},
  };
  for (const Case& k : cases) EXPECT_EQ(UniqueSurpriseName(k.Name, k.Taken), k.Want) << k.Name;
}

TEST(SurpriseTest, ConstraintsThatCannotBeMetRaiseAnError) {
  TSurpriseConstraints c;
  // No closing figure fits in one tick, so the search fails with ESurprise.
  c.MaxTicks = 1;
  EXPECT_THROW(SurprisePattern(3, 0, c), ESurprise);
  std::atomic<bool> cancel{true};
  // The cancel flag is set before the call, and the result is a default TPattern rather than an
  // exception.
  EXPECT_EQ(SurprisePattern(3, 0, TSurpriseConstraints{}, &cancel), TPattern{}) << "a cancelled search gives up";
}

}  // namespace
