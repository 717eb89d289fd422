#pragma once

#include <cstdint>
#include <vector>

#include "vector/export_options.h"
#include "vector/vector_document.h"

namespace trochodraw {

// A path in a plotting order, taken from its last point to its first when Reversed.
struct TPathRef {
  uint32_t Path = 0;
  bool Reversed = false;
};

// Nearest neighbour from Start: each next path the one with the end nearest to where the pen
// stands (taken backwards when its far end is the nearer; on a tie the lower index, its near
// end first).
std::vector<TPathRef> NearestNeighbourOrder(const std::vector<TDocPath>& Paths, const std::vector<TDocPoint>& Points,
                                            TDocPoint Start);

// 2-opt over the order: a run of paths is plotted the other way round (each path reversed too)
// wherever that shortens the pen-up travel from Start. Only moves that join an end to one of
// its nearest ends are tried, and at most about Budget steps are taken, so huge drawings end in
// bounded time. Progress returning false throws EDrawingCancelled.
void ImproveOrder(std::vector<TPathRef>& Order, const std::vector<TDocPath>& Paths,
                  const std::vector<TDocPoint>& Points, TDocPoint Start, uint64_t Budget,
                  const TDrawingProgress& Progress = {});

// The pen-up travel of plotting Order from Start, pen lifted between every two paths.
double OrderTravel(const std::vector<TPathRef>& Order, const std::vector<TDocPath>& Paths,
                   const std::vector<TDocPoint>& Points, TDocPoint Start);

}  // namespace trochodraw
