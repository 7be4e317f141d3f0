#include "platform/runtime/Application.h"
#include "platform/runtime/DemoScene.h"

int main(int argc, char** argv) {
  return pf::Application::run(argc, argv, [](pf::Runtime& runtime, const pf::AppOptions&) {
    pf::DemoScene::show(runtime);
  });
}
