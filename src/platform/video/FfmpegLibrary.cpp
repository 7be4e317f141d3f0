#include "platform/video/FfmpegLibrary.h"

#include <dlfcn.h>

namespace pf {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The leak checker walks every thread's thread-local blocks at exit, and trips over those of
// libraries unloaded while other threads (the audio thread) ran: under it they stay loaded.
constexpr int kKeep = RTLD_NODELETE;
#else
constexpr int kKeep = 0;
#endif

// The libraries the headers were built against, by their ABI version.
std::string soname(const char* name, int major) { return std::string("lib") + name + ".so." + std::to_string(major); }

}  // namespace

std::shared_ptr<const FfmpegLibrary> FfmpegLibrary::acquire(std::string* error) {
  static std::weak_ptr<const FfmpegLibrary> shared;
  if (auto held = shared.lock()) return held;
  // Of the libraries FFmpeg brings, these keep what they set up when they are unloaded and set it
  // up anew when loaded again, so that every video would leave a little behind: they are
  // loaded once for the whole run. Where FFmpeg does not bring them, nothing is loaded.
  static const bool pinned = [] {
    for (const char* name : {"libpixman-1.so.0", "libgomp.so.1"})
      if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) dlclose(handle);
    return true;
  }();
  (void)pinned;
  std::shared_ptr<FfmpegLibrary> lib(new FfmpegLibrary());
  auto open = [&](void*& handle, const std::string& file) {
    handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | kKeep);
    if (!handle && error) *error = dlerror();
    return handle != nullptr;
  };
  if (!open(lib->util_, soname("avutil", LIBAVUTIL_VERSION_MAJOR)) ||
      !open(lib->codec_, soname("avcodec", LIBAVCODEC_VERSION_MAJOR)) ||
      !open(lib->format_, soname("avformat", LIBAVFORMAT_VERSION_MAJOR)) ||
      !open(lib->scale_, soname("swscale", LIBSWSCALE_VERSION_MAJOR)))
    return nullptr;
  bool found = true;
#define PF_FFMPEG_RESOLVE(lib_, name)                                                      \
  lib->name = reinterpret_cast<decltype(&::name)>(dlsym(lib->lib_##_, #name));             \
  if (!lib->name) {                                                                        \
    found = false;                                                                         \
    if (error) *error = "no " #name " in FFmpeg's libraries";                              \
  }
  PF_FFMPEG_FUNCTIONS(PF_FFMPEG_RESOLVE)
#undef PF_FFMPEG_RESOLVE
  if (!found) return nullptr;
  // A broken file is an ordinary case here (the plane just stays empty), not worth a line on
  // the terminal of every player.
  lib->av_log_set_level(AV_LOG_FATAL);
  shared = lib;
  return lib;
}

FfmpegLibrary::~FfmpegLibrary() {
  for (void* handle : {scale_, format_, codec_, util_})
    if (handle) dlclose(handle);
}

}  // namespace pf
