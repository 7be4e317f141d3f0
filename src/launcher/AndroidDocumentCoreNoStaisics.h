#pragma once

#include <memory>

#include "launcher/MobileDocumentLoaderCore.h"

class MenuExit;

// The launcher root of a device build: it owns the exit menu (hardware keys, the application
// going to the background and coming back) for the whole run.
class AndroidDocumentCoreNoStaisics : public MobileDocumentLoaderCore {
 public:
  AndroidDocumentCoreNoStaisics();
  ~AndroidDocumentCoreNoStaisics() override;

  std::shared_ptr<MenuExit> myMenuExit;
};
