/*
 * Reads a model description into triangles, joints and paints. ModelReader goes down through
 * parts, groups and included models, and hands each level its own copy of the Surroundings, so
 * what one part sets does not leak to its neighbours. At the bottom a shape is made about its own
 * origin, bent, placed by the gathered matrix and cut into triangles, once in full and, unless it
 * is a detail, once more coarsely. Joints of a model are added before its parts, because parts
 * look them up by name.
 */
#include "engine/render/model_format.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/content.h"
#include "engine/render/shapes.h"

namespace engine {
namespace {

// Groups and included models both count as levels. The limit is what ends a model that includes
// itself.
constexpr int kDeepestNesting = 16;
constexpr int kMostSides = 64;
constexpr float kMostGroundCells = 1e5f;

struct JointEntry {
  std::string name;
  std::string parent;
  Vec3 at = kZero;
  bool mirror = false;

  void Describe(Fields& fields) {
    fields.Require("name", name);
    fields("parent", parent);
    fields.Require("at", at);
    fields("mirror", mirror);
  }
};

struct ModelFile {
  Palette colors;
  std::vector<JointEntry> joints;
  std::vector<Data> parts;

  void Describe(Fields& fields) {
    fields("colors", colors);
    fields("joints", joints);
    fields("parts", parts);
  }
};

struct Part {
  std::optional<Vec3> box, wedge, sphere, dome;
  std::optional<Vec2> cylinder, cone, ground;
  std::optional<std::array<Vec3, 2>> beam;
  std::vector<Vec2> lathe, extrude;
  std::string model;
  std::vector<Data> parts;

  float bevel = 0;
  Vec2 taper{1};
  Vec2 shear{0};
  // 0 means not given: round shapes then get 8 sides, and a beam becomes a square bar.
  int sides = 0;
  float width = 0.1f;
  float cell = 4;
  float rough = 0;
  std::uint32_t seed = 0;

  Vec3 at = kZero;
  Vec3 turn = kZero;
  Vec3 scale = kOne;
  bool stand = false;
  std::string mirror;
  int repeat = 1;
  Vec3 step = kZero;
  Vec3 stepTurn = kZero;

  Data color;
  Palette colors;
  float shade = 1;
  float vary = 0;
  bool glow = false;
  bool detail = false;
  Data joint;

  void Describe(Fields& fields) {
    DescribeShape(fields);
    fields("at", at);
    fields("turn", turn);
    fields("scale", scale);
    fields("stand", stand);
    fields("mirror", mirror);
    fields("repeat", repeat);
    fields("step", step);
    fields("stepTurn", stepTurn);
    fields("color", color);
    fields("colors", colors);
    fields("shade", shade);
    fields("vary", vary);
    fields("glow", glow);
    fields("detail", detail);
    fields("joint", joint);
    // AddPart uses these letters to index a vector, so no others may pass.
    if (mirror.find_first_not_of("xyz") != std::string::npos)
      fields.Source()["mirror"].Expected("axes, such as \"xz\"");
  }

  void DescribeShape(Fields& fields) {
    fields("box", box);
    fields("wedge", wedge);
    fields("sphere", sphere);
    fields("dome", dome);
    fields("cylinder", cylinder);
    fields("cone", cone);
    fields("ground", ground);
    fields("beam", beam);
    fields("lathe", lathe);
    fields("extrude", extrude);
    fields("model", model);
    fields("parts", parts);
    fields("bevel", bevel);
    fields("taper", taper);
    fields("shear", shear);
    fields("sides", sides);
    fields("width", width);
    fields("cell", cell);
    fields("rough", rough);
    fields("seed", seed);

    const Data& source = fields.Source();
    // A lathe of fewer than 2 points or an outline of fewer than 3 does not count as a shape.
    const std::array given{!!box,          !!wedge,       !!sphere, !!dome,           !!cylinder,
                           !!cone,         !!ground,      !!beam,   lathe.size() > 1, extrude.size() > 2,
                           !model.empty(), !parts.empty()};
    if (std::ranges::count(given, true) != 1) {
      source.Fail(
          "expected one of box, wedge, sphere, dome, cylinder, cone, ground, beam, lathe, extrude, model, parts");
    }
    // Has tells a written 0, which is refused, from the 0 that stands for not given.
    if (source.Has("sides") && (sides < 3 || sides > kMostSides)) source["sides"].Expected("3 to 64 sides");
    // Compares the number of cells without dividing. With cells of 4, ground of 1000 by 1000 makes
    // 62500 and passes, while 2000 by 1000 makes 125000 and fails.
    if (ground && (cell <= 0 || ground->x * ground->y > kMostGroundCells * cell * cell)) {
      source["cell"].Expected("a larger cell");
    }
  }
};

template <class F>
Shapes::Faces Moved(Shapes::Faces faces, const F& move) {
  for (Shapes::Face& face : faces) std::ranges::transform(face, face.begin(), move);
  return faces;
}

// The outline runs from bottom to top as pairs of radius and height. Radius 1, height 2 and bevel
// 0.1 give (0.9, -1), (1, -0.9), (1, 0.9), (0.9, 1). With bevel 0 the points coincide in pairs,
// and AddFaces drops the faces without area.
Shapes::Faces Cylinder(float radius, float height, float bevel, int sides) {
  const float top = height / 2;
  return Shapes::Lathe({{radius - bevel, -top}, {radius, bevel - top}, {radius, top - bevel}, {radius - bevel, top}},
                       sides);
}

Shapes::Faces Primitive(const Part& part, bool coarse) {
  const float bevel = coarse ? 0 : part.bevel;
  // Describe has made sure that one shape is given, so the order of the tests below does not
  // matter for a single shape, and the last line can take what is left.
  const int sides = part.sides > 0 ? part.sides : 8;
  if (part.box) return Shapes::Box(*part.box, bevel);
  if (part.cylinder) return Cylinder(part.cylinder->x, part.cylinder->y, bevel, sides);
  if (part.cone) return Shapes::Lathe({{part.cone->x, -part.cone->y / 2}, {0, part.cone->y / 2}}, sides);
  if (part.sphere || part.dome) {
    const Vec3 radii = part.sphere ? *part.sphere : *part.dome;
    return Moved(Shapes::Sphere(sides, part.dome.has_value()), [&](Vec3 p) { return p * radii; });
  }
  if (part.wedge) {
    const Vec3 half = *part.wedge * 0.5f;
    return Shapes::Extrude({{-half.z, -half.y}, {half.z, -half.y}, {-half.z, half.y}}, part.wedge->x);
  }
  if (part.beam) {
    // A beam is made upright about the origin, as long as its two ends are apart; Shape then lays
    // it between them.
    const float length = Distance((*part.beam)[0], (*part.beam)[1]);
    return part.sides > 0 ? Cylinder(part.width / 2, length, bevel, sides)
                          : Shapes::Box({part.width, length, part.width}, bevel);
  }
  if (part.ground) {
    Scatter scatter(part.seed);
    return Shapes::Ground(*part.ground, part.cell, scatter);
  }
  return part.lathe.empty() ? Shapes::Extrude(part.extrude, part.width) : Shapes::Lathe(part.lathe, sides);
}

/// The same for every face that shares the corner, so that a rough shape stays closed.
Vec3 Roughness(Vec3 corner, std::uint32_t seed) {
  // Rounding to 1/512 gives corners that differ by a tiny error the same cell: 0.5 and 0.5003 both
  // become 256. The step through signed integers is needed because a negative float has no defined
  // conversion to unsigned.
  const glm::uvec3 cell(glm::ivec3(glm::round(corner * 512.f)));
  Scatter scatter(cell.x * 73856093u ^ cell.y * 19349663u ^ cell.z * 83492791u, seed);
  return {scatter.Signed(), scatter.Signed(), scatter.Signed()};
}

Shapes::Faces Shape(const Part& part, bool coarse) {
  Shapes::Faces faces = Primitive(part, coarse);
  // The whole shape must be measured first, since taper, shear and stand all depend on its lowest
  // or highest point.
  Bounds bounds;
  for (const Shapes::Face& face : faces) {
    for (const Vec3 corner : face) bounds.Include(corner);
  }
  return Moved(std::move(faces), [&](Vec3 p) {
    const float up = InverseLerp(bounds.min.y, bounds.max.y, p.y);
    // Taper and shear grow from nothing at the bottom to full at the top. Halfway up, with taper
    // 0.5 and shear 0.4, a corner at x 1 goes to 1 * 0.75 + 0.2 = 0.95.
    const Vec2 across = Vec2(p.x, p.z) * Lerp(Vec2(1), part.taper, up) + part.shear * up;
    // Roughness is looked up by the corner as it was before bending, so it stays the same for the
    // faces that meet there.
    p = Vec3(across.x, part.stand ? p.y - bounds.min.y : p.y, across.y) + Roughness(p, part.seed) * part.rough;
    if (!part.beam) return p;
    const auto& [from, to] = *part.beam;
    return (from + to) * 0.5f + Quat(kUp, Normalized(to - from)) * p;
  });
}

/// "armR" for "armL", and the other way round.
std::string OtherSide(std::string name) {
  if (name.ends_with('L') || name.ends_with('R')) name.back() = name.back() == 'L' ? 'R' : 'L';
  return name;
}

/// What a part takes over from the groups and models around it.
struct Surroundings {
  Mat4 matrix{1};
  Palette colors;
  Paint paint;
  float shade = 1;
  int joint = -1;
  // Set while an odd number of x mirrors is in force; joint names then switch between L and R.
  bool otherSide = false;
  bool detail = false;
  int depth = 0;
};

class ModelReader {
 public:
  Geometry Read(const Data& description) {
    AddModel(description, {});
    // Equal counts are taken to mean that the coarse list leaves nothing out, so it is not worth
    // keeping.
    if (_geometry.coarse.size() == _geometry.triangles.size()) _geometry.coarse.clear();
    return std::move(_geometry);
  }

 private:
  void AddModel(const Data& description, Surroundings around) {
    auto file = description.As<ModelFile>();
    // merge leaves existing entries alone, so colours from outside win over the file's own. That
    // is how an including part repaints a model.
    around.colors.merge(file.colors);
    for (const JointEntry& joint : file.joints) {
      AddJoint(joint, around.matrix, description["joints"]);
      if (!joint.mirror) continue;
      // A joint at x 0.3 gets a twin at -0.3. A name without a side gives the same name again, and
      // AddJoint skips it.
      const JointEntry twin{OtherSide(joint.name), OtherSide(joint.parent), joint.at * Vec3(-1, 1, 1)};
      AddJoint(twin, around.matrix, description["joints"]);
    }
    // The joints and slots of included models are known to the parts that follow.
    for (const Data& part : file.parts) {
      AddPart(part, around);
      around.colors.insert(_slots.begin(), _slots.end());
    }
    _slots.insert(around.colors.begin(), around.colors.end());
  }

  void AddJoint(const JointEntry& entry, const Mat4& matrix, const Data& source) {
    // The first joint of a name stays, so included models that name the same joints share them.
    if (_geometry.FindJoint(entry.name) >= 0) return;
    const int parent = _geometry.FindJoint(entry.parent);
    // Asking for the parent first keeps each parent's index below its children's.
    if (parent < 0 && !entry.parent.empty()) source.Fail("expected \"" + entry.parent + "\" before its children");
    _geometry.joints.push_back({entry.name, parent, matrix * Vec4(entry.at, 1)});
  }

  void AddPart(const Data& source, const Surroundings& around) {
    if (around.depth > kDeepestNesting) source.Fail("expected a model that does not include itself");
    const auto part = source.As<Part>();
    const Mat4 own = glm::scale(glm::translate(Mat4(1), part.at) * glm::mat4_cast(FromEuler(part.turn)), part.scale);
    // Each bit of the count switches one axis. "xz" gives four copies: plain, flipped in x,
    // flipped in z, and both. No axes give just the plain one.
    for (unsigned flips = 0; flips < 1u << part.mirror.size(); ++flips) {
      Vec3 flip = kOne;
      for (std::size_t i = 0; i < part.mirror.size(); ++i) flip[part.mirror[i] - 'x'] = flips >> i & 1 ? -1 : 1;
      Surroundings inner = Inside(part, around, flip.x < 0);
      for (int i = 0; i < part.repeat; ++i) {
        const auto steps = static_cast<float>(i);
        // Read from the right: the part is placed, turned by its steps, moved by its steps and
        // then mirrored, all about the origin of its surroundings. So a part at (2, 0, 0) with
        // repeat 4 and a stepTurn of (0, 90, 0) makes a ring of radius 2.
        inner.matrix = glm::translate(glm::scale(around.matrix, flip), part.step * steps) *
                       glm::mat4_cast(FromEuler(part.stepTurn * steps)) * own;
        AddContents(part, source, inner);
      }
    }
  }

  Surroundings Inside(const Part& part, Surroundings around, bool mirrored) const {
    ++around.depth;
    // Shade multiplies down the levels, 0.5 inside 0.8 giving 0.4, while detail and glow, once
    // set, hold for everything within.
    around.shade *= part.shade;
    around.detail |= part.detail;
    around.paint.glows |= part.glow;
    around.otherSide ^= mirrored;
    // Here the part's own entries overwrite those around it, unlike the colours of an included
    // file.
    for (const auto& [slot, color] : part.colors) around.colors[slot] = color;
    if (!part.color.IsNull()) {
      const auto slot = around.colors.find(part.color.Text());
      const bool named = slot != around.colors.end();
      // A colour that is no known slot is read as a fixed one, and the slot is emptied so that no
      // earlier slot's name sticks to it. A part without a colour keeps the inherited paint.
      around.paint.slot = named ? slot->first : "";
      around.paint.color = named ? slot->second : part.color.As<Color>();
    }
    if (!part.joint.IsNull()) {
      around.joint = _geometry.FindJoint(around.otherSide ? OtherSide(part.joint.Text()) : part.joint.Text());
      if (around.joint < 0) part.joint.Expected("a joint of the model");
    }
    return around;
  }

  void AddContents(const Part& part, const Data& source, const Surroundings& inner) {
    if (!part.model.empty()) {
      if (!Content::Has("models", part.model)) source["model"].Expected("the name of a model");
      AddModel(Content::ReadData("models", part.model), inner);
    } else if (!part.parts.empty()) {
      for (const Data& member : part.parts) AddPart(member, inner);
    } else {
      AddFaces(part, inner, false);
      if (!inner.detail) AddFaces(part, inner, true);
    }
  }

  void AddFaces(const Part& part, const Surroundings& inner, bool coarse) {
    // A mirroring matrix turns the winding round, which would make faces point inwards. Reversing
    // all but the first corner mends it: 0 1 2 3 becomes 0 3 2 1.
    const bool insideOut = glm::determinant(inner.matrix) < 0;
    Triangle triangle{.paint = _geometry.IndexOf(inner.paint), .joint = static_cast<std::int16_t>(inner.joint)};
    Scatter scatter(part.seed, 1);
    for (Shapes::Face& face : Moved(Shape(part, coarse), [&](Vec3 p) { return Vec3(inner.matrix * Vec4(p, 1)); })) {
      if (insideOut) std::reverse(face.begin() + 1, face.end());
      // Drawn once for the face, so its triangles do not differ in shade.
      triangle.shade = inner.shade * (1 + scatter.Signed() * part.vary);
      // Cuts the face into a fan about its first corner: four corners give 0 1 2 and 0 2 3. This
      // suits convex faces.
      for (std::size_t i = 2; i < face.size(); ++i) {
        triangle.corners = {face[0], face[i - 1], face[i]};
        // The cross product's length is twice the area; triangles with next to none are left out.
        if (Length(Cross(face[i - 1] - face[0], face[i] - face[0])) < 1e-6f) continue;
        (coarse ? _geometry.coarse : _geometry.triangles).push_back(triangle);
        for (const Vec3 corner : triangle.corners) _geometry.bounds.Include(corner);
      }
    }
  }

  Geometry _geometry;
  Palette _slots;
};

}  // namespace

Geometry ReadModel(const Data& description) { return ModelReader().Read(description); }

}  // namespace engine
