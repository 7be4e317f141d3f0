#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/Geometry.h"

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
// Each drawn object also gets an entry: its state (its own feed chained to its parents', so an
// object whose parent moved has changed too) and, in stage space, what its own drawing may
// cover and what its whole subtree may cover, clipped by the clips above it. Comparing the
// entries of two frames gives the areas where their pictures can differ (damage()).
//
// An object with a glow feeds its whole subtree when it begins: the glow lies under the
// object's drawing and follows its children's shapes.
class SceneDigest {
 public:
  struct Entry {
    std::uint64_t object = 0;  // its id
    std::uint64_t state = 0;
    Rect own;             // its own drawing and its glow
    Rect all;             // the drawing of its whole subtree
    std::uint32_t end = 0;  // the index of its own mark; the subtree begun at mark p holds end - p + 1 objects
  };

  // `placement` stands for how the stage lies on the output (its size, scale, text scale).
  void compute(const Stage& stage, std::uint64_t placement);

  const std::vector<std::uint64_t>& marks() const { return marks_; }
  // The drawn objects in the order their drawing begins.
  const std::vector<Entry>& entries() const { return entries_; }
  // How many leading marks the two digests share.
  std::size_t sharedMarks(const SceneDigest& other) const;
  bool operator==(const SceneDigest& other) const { return marks_ == other.marks_; }

  // The stage-space areas outside which this picture and the one `before` describes are the
  // same: the old and new places of every object that changed, appeared, went or moved in the
  // drawing order. The whole stage when the stage itself or its placement changed. A few
  // rectangles at most (overlapping and crowded ones are merged); none for the same picture.
  std::vector<Rect> damage(const SceneDigest& before) const;

  // The fingerprint of an object's own feed and of everything drawn under it.
  static std::uint64_t subtree(const DisplayObject& o);

 private:
  struct Walk;
  void walk(const DisplayObject& o, double parentAlpha, Digest& running, Walk& w);
  std::vector<std::uint64_t> marks_;
  std::vector<Entry> entries_;
  std::uint64_t root_ = 0;  // the placement and the stage's own state
  std::uint64_t video_ = 0;
  Rect videoArea_;
};

}  // namespace pf
