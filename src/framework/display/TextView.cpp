#include "framework/display/TextView.h"

pf::TextFormat& TextView::sharedFormat() {
  static pf::TextFormat format;
  return format;
}

TextView::TextView() : ViewContainer(isEmbedFonts ? "TextFieldUI" : "") {
  if (isEmbedFonts) txt = getTxt("txt");
  if (!txt) {
    txt = std::make_shared<pf::TextField>();
    myClip->addChild(txt);
  }
}

void TextView::setSize(double n) {
  sharedFormat().size = n;
  txt->setFormat(sharedFormat());
}

void TextView::toBlackColor() {
  sharedFormat().color = 0x000000;
  txt->setFormat(sharedFormat());
}

void TextView::onCenter() {
  sharedFormat().align = pf::TextAlign::Center;
  txt->setFormat(sharedFormat());
  txt->setAutoSize(pf::AutoSize::Center);
}
