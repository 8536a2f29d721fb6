#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/render/scatter.h"

/// The primitives that models are made of, each centred on the origin.
namespace engine::Shapes {

/// Three or more corners of a convex face. Cross(b - a, c - a) points outwards.
using Face = std::vector<Vec3>;
using Faces = std::vector<Face>;

Faces Box(Vec3 size, float bevel);
/// Turns a profile of (radius, height) points, listed from the bottom up, about the y axis and closes both ends.
Faces Lathe(const std::vector<Vec2>& profile, int sides);
/// A ball of radius 1, or its upper half.
Faces Sphere(int sides, bool upperHalf);
/// An outline of (z, y) points, which may be concave, given a width along x.
Faces Extrude(std::vector<Vec2> outline, float width);
/// A level sheet of irregular triangles about `cell` across.
Faces Ground(Vec2 size, float cell, Scatter& scatter);

}  // namespace engine::Shapes
