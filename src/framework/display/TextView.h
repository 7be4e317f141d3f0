#pragma once

#include <memory>

#include "framework/display/ViewContainer.h"
#include "platform/display/TextField.h"

// A view holding one text field, built from code. With embedded fonts it is built on the clip
// "TextFieldUI" and uses that clip's field `txt` (a plain field when the symbol is missing);
// otherwise it makes a plain field. All text views share one format record; the operations
// below change it and apply it to the field they are called on.
class TextView : public ViewContainer {
 public:
  // Shared by every text view; a framework reset puts it back.
  struct State {
    bool isEmbedFonts = true;
    pf::TextFormat sharedFormat;
  };
  static State& state();

  TextView();

  std::shared_ptr<pf::TextField> txt;

  void setSize(double n);
  void toBlackColor();
  // The field fits its size to the text around its centre and centres its lines.
  void onCenter();
};
