#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/root/ZVNTimeline.h"

class LoadingV2;

// The game root, made when the game package has loaded. Its construction keeps the built-in
// workbook, sets the 480 x 960 stage, becomes the world container, hands the workbook to the
// asset manager and shows the loading view above the layer roots. On the stage it loads the
// libraries (ZVNTimeline), then parses the workbook, removes the loading view and calls
// Main::init().
//
// A workbook that cannot be parsed, or whose achievements sheet lacks one of its rows 1..40,
// stops start-up with a message naming the file and the row.
class DocumentClass : public ZVNTimeline {
 public:
  static constexpr int stageWidth = 480;
  static constexpr int stageHeight = 960;

  // The root with the workbook built into the program, or with the given bytes (tests).
  static std::shared_ptr<DocumentClass> create();
  static std::shared_ptr<DocumentClass> create(std::vector<std::uint8_t> workbook);

  std::vector<std::uint8_t> xls;
  std::shared_ptr<LoadingV2> myLoading;

 protected:
  void onLibrariesLoaded() override;

 private:
  void construct(std::vector<std::uint8_t> workbook);
};
