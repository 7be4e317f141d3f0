#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace pf {

// The FFmpeg functions the video player uses, from FFmpeg's libraries loaded while a video is
// open. Those libraries bring about 130 more shared libraries with them (every codec, network
// and subtitle library FFmpeg was built with): linked into the program they would cost every
// start some 40 ms and 25 MB, screens without a video included. Loaded here when the first
// holder asks and closed when the last holder lets go.
class FfmpegLibrary {
 public:
  // The loaded libraries, shared by every holder; null (with the reason in `error`) when they
  // cannot be loaded.
  static std::shared_ptr<const FfmpegLibrary> acquire(std::string* error = nullptr);
  ~FfmpegLibrary();
  FfmpegLibrary(const FfmpegLibrary&) = delete;
  FfmpegLibrary& operator=(const FfmpegLibrary&) = delete;

#define PF_FFMPEG_FUNCTIONS(X)                                                                    \
  X(format, avformat_open_input) X(format, avformat_find_stream_info) X(format, av_find_best_stream) \
  X(format, av_guess_frame_rate) X(format, av_read_frame) X(format, av_seek_frame)                \
  X(format, avformat_close_input)                                                                 \
  X(codec, avcodec_alloc_context3) X(codec, avcodec_parameters_to_context) X(codec, avcodec_open2) \
  X(codec, avcodec_flush_buffers) X(codec, avcodec_free_context) X(codec, avcodec_receive_frame)  \
  X(codec, avcodec_send_packet) X(codec, av_packet_alloc) X(codec, av_packet_free)                \
  X(codec, av_packet_unref)                                                                       \
  X(util, av_frame_alloc) X(util, av_frame_free) X(util, av_frame_unref) X(util, av_frame_move_ref) \
  X(util, av_log_set_level)                                                                       \
  X(scale, sws_getCachedContext) X(scale, sws_scale) X(scale, sws_freeContext)

#define PF_FFMPEG_MEMBER(lib, name) decltype(&::name) name = nullptr;
  PF_FFMPEG_FUNCTIONS(PF_FFMPEG_MEMBER)
#undef PF_FFMPEG_MEMBER

 private:
  FfmpegLibrary() = default;
  void* format_ = nullptr;
  void* codec_ = nullptr;
  void* util_ = nullptr;
  void* scale_ = nullptr;
};

}  // namespace pf
