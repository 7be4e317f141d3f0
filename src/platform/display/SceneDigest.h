#pragma once

#include <cstdint>
#include <vector>

namespace pf {

class Digest;
class DisplayObject;
class Stage;

// The stage as the renderer draws it, reduced to fingerprints in drawing order. Every object
// that is drawn (visible, with some alpha all the way up) feeds its placement, alpha, filters,
// revision and own drawing state when its drawing begins, and ends with a mark once its children
// are drawn; the video plane and the stage's own tree end with a mark each. Mark i is the
// running fingerprint of everything drawn up to it, so two digests that share a mark drew the
// same picture up to there, and the marks they share from the start are the part of the picture
// that did not change.
//
// An object with a glow feeds its whole subtree when it begins: the glow lies under the
// object's drawing and follows its children's shapes.
class SceneDigest {
 public:
  // `placement` stands for how the stage lies on the output (its size, scale, text scale).
  void compute(const Stage& stage, std::uint64_t placement);

  const std::vector<std::uint64_t>& marks() const { return marks_; }
  // For each drawn object, in the order their drawing begins: the index of its own mark. The
  // subtree that begins at mark position p and ends at mark e holds e - p + 1 objects.
  const std::vector<std::uint32_t>& ends() const { return ends_; }
  // How many leading marks the two digests share.
  std::size_t sharedMarks(const SceneDigest& other) const;
  bool operator==(const SceneDigest& other) const { return marks_ == other.marks_; }

  // The fingerprint of an object's own feed and of everything drawn under it.
  static std::uint64_t subtree(const DisplayObject& o);

 private:
  void walk(const DisplayObject& o, double parentAlpha, Digest& running, bool record);
  std::vector<std::uint64_t> marks_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace pf
