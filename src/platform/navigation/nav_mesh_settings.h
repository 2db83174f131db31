#pragma once
// What the navigation mesh treats as walkable, and how finely it samples the
// world. Lengths in metres, angles in degrees.

namespace sl {

struct NavMeshSettings {
  // The agent the mesh is shaped for: walls are kept `agentRadius` away,
  // ceilings lower than `agentHeight` close a place off.
  float agentRadius = 0.5f;  // [Limits: >= 0]
  float agentHeight = 2.0f;  // [Limits: > 0]
  float maxClimb = 0.4f;     // highest step walked up [Limits: >= 0]
  float maxSlope = 45.0f;    // steepest walkable ground [Limits: 0 to 90]
  // Voxel size across and up. Edges of the mesh sit within about one cell of
  // where they should; halving `cellSize` costs about four times the build.
  float cellSize = 0.25f;   // [Limits: > 0]
  float cellHeight = 0.1f;  // [Limits: > 0]
  // Cells along one side of a tile; the mesh is built tile by tile, so a large
  // level never needs one huge voxel grid (and stays within 16-bit vertex
  // indices per tile).
  int tileSize = 64;  // [Limits: 16 to 1024]
  // Islands smaller than this (m²) are dropped: ledges on top of props.
  float minRegionArea = 0.5f;  // [Limits: >= 0]
};

}  // namespace sl
