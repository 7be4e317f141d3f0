#include "platform/video/VideoPlayer.h"

#include <SDL.h>

#include <limits>


#include "platform/display/Stage.h"

namespace pf {

namespace {

constexpr double kFallbackFrameRate = 25;

}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
  detach();
  stop();
}

int VideoPlayer::width() const { return frame_ ? frame_->width() : 0; }
int VideoPlayer::height() const { return frame_ ? frame_->height() : 0; }

bool VideoPlayer::open(const std::string& path) {
  stop();
  path_ = path;
  ff_ = FfmpegLibrary::acquire();
  if (!ff_) return false;
  if (ff_->avformat_open_input(&format_, path.c_str(), nullptr, nullptr) < 0) {
    format_ = nullptr;
    stop();
    return false;
  }
  const AVCodec* decoder = nullptr;
  if (ff_->avformat_find_stream_info(format_, nullptr) < 0 ||
      (stream_ = ff_->av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0)) < 0 ||
      !decoder) {
    stop();
    return false;
  }
  AVStream* st = format_->streams[stream_];
  codec_ = ff_->avcodec_alloc_context3(decoder);
  if (!codec_ || ff_->avcodec_parameters_to_context(codec_, st->codecpar) < 0) {
    stop();
    return false;
  }
  codec_->thread_count = 1;  // the game runs on one thread; a small video needs no more
  if (ff_->avcodec_open2(codec_, decoder, nullptr) < 0 || codec_->width <= 0 || codec_->height <= 0) {
    stop();
    return false;
  }
  double rate = av_q2d(ff_->av_guess_frame_rate(format_, st, nullptr));
  frameRate_ = rate > 0 ? rate : kFallbackFrameRate;
  timeBaseNum_ = st->time_base.num;
  timeBaseDen_ = st->time_base.den > 0 ? st->time_base.den : 1;
  startPts_ = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  decoded_ = ff_->av_frame_alloc();
  latest_ = ff_->av_frame_alloc();
  packet_ = ff_->av_packet_alloc();
  if (!decoded_ || !latest_ || !packet_ || !takeFirstFrame() || !frame_) {
    stop();
    return false;
  }
  return true;
}

void VideoPlayer::play() {
  if (!isOpen()) return;
  playing_ = true;
  needBase_ = true;
}

void VideoPlayer::seekToStart() {
  if (!isOpen()) return;
  bool seeked = ff_->av_seek_frame(format_, stream_, startPts_, AVSEEK_FLAG_BACKWARD) >= 0;
  if (seeked) {
    ff_->avcodec_flush_buffers(codec_);
    draining_ = false;
    ended_ = false;
    pending_ = false;
    seeked = takeFirstFrame();
  }
  if (!seeked) {
    // A stream that cannot seek starts again from a fresh open.
    bool wasPlaying = playing_;
    std::string path = path_;
    if (!open(path)) return;
    playing_ = wasPlaying;
  }
  needBase_ = true;
}

bool VideoPlayer::takeFirstFrame() {
  if (!decodeNext()) return false;
  ff_->av_frame_unref(latest_);
  ff_->av_frame_move_ref(latest_, decoded_);
  decodedCount_ = 1;
  shownMs_ = frameTimeMs(latest_, 0);
  show();
  return true;
}

void VideoPlayer::stop() {
  if (ff_) {
    if (scaler_) ff_->sws_freeContext(scaler_);
    ff_->av_packet_free(&packet_);
    ff_->av_frame_free(&decoded_);
    ff_->av_frame_free(&latest_);
    ff_->avcodec_free_context(&codec_);
    if (format_) ff_->avformat_close_input(&format_);
  }
  scaler_ = nullptr;
  format_ = nullptr;
  // The libraries go with the last stream that needed them.
  ff_.reset();
  stream_ = -1;
  frameRate_ = 0;
  pending_ = ended_ = playing_ = draining_ = false;
  needBase_ = true;
  shownMs_ = 0;
  decodedCount_ = 0;
  auto s = stage();
  if (s && s->videoPlane().frame == frame_) s->videoPlane().frame = nullptr;
  frame_ = nullptr;
}

void VideoPlayer::update(double nowMs) {
  if (!isOpen() || !playing_) return;
  if (needBase_) {
    baseMs_ = nowMs - shownMs_;
    needBase_ = false;
  }
  const double t = nowMs - baseMs_;
  bool changed = false;
  // Every due frame is decoded (later frames depend on earlier ones), but only the last of
  // them is converted to a picture.
  while (!ended_) {
    if (!pending_) {
      if (!decodeNext()) {
        ended_ = true;
        break;
      }
      pending_ = true;
    }
    double due = frameTimeMs(decoded_, decodedCount_);
    if (due > t) break;
    ff_->av_frame_unref(latest_);
    ff_->av_frame_move_ref(latest_, decoded_);
    ++decodedCount_;
    pending_ = false;
    shownMs_ = due;
    changed = true;
  }
  if (changed) show();
}

double VideoPlayer::nextFrameAt() const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (!isOpen() || !playing_ || ended_) return kNever;
  if (needBase_ || !pending_) return -kNever;
  return baseMs_ + frameTimeMs(decoded_, decodedCount_);
}

bool VideoPlayer::decodeNext() {
  for (;;) {
    int r = ff_->avcodec_receive_frame(codec_, decoded_);
    if (r == 0) return true;
    if (r != AVERROR(EAGAIN)) return false;  // the end, or a decoder that gave up
    if (draining_) return false;
    r = ff_->av_read_frame(format_, packet_);
    if (r < 0) {
      // End of the file: drain the frames the decoder still holds.
      draining_ = true;
      ff_->avcodec_send_packet(codec_, nullptr);
      continue;
    }
    if (packet_->stream_index == stream_) ff_->avcodec_send_packet(codec_, packet_);  // a bad packet is skipped
    ff_->av_packet_unref(packet_);
  }
}

double VideoPlayer::frameTimeMs(const AVFrame* f, long index) const {
  if (f->best_effort_timestamp == AV_NOPTS_VALUE) return index * 1000.0 / frameRate_;
  // Multiplying before dividing keeps whole milliseconds exact (7168 / 10240 s is 700 ms).
  return static_cast<double>(f->best_effort_timestamp - startPts_) * timeBaseNum_ * 1000.0 /
         timeBaseDen_;
}

void VideoPlayer::show() {
  // The picture takes the size the plane is drawn at, where the renderer asks for one: scaling
  // within the conversion costs far less than a second pass over every frame afterwards, and the
  // fast filter is plenty for a soft picture behind the screen.
  int w = codec_->width, h = codec_->height;
  if (auto s = stage(); s && s->videoPlane().pixelWidth > 0 && s->videoPlane().pixelHeight > 0) {
    w = s->videoPlane().pixelWidth;
    h = s->videoPlane().pixelHeight;
  }
  if (!frame_ || frame_->width() != w || frame_->height() != h) {
    ImagePtr resized = Image::create(w, h);
    if (!resized) return;
    frame_ = std::move(resized);
  }
  SDL_Surface* surface = frame_->surface();
  if (!surface) return;
  scaler_ = ff_->sws_getCachedContext(scaler_, latest_->width, latest_->height,
                                 static_cast<AVPixelFormat>(latest_->format), w, h, AV_PIX_FMT_RGB32,
                                 SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  // RGB32 is ARGB in a native-endian 32-bit word, the layout of the picture.
  std::uint8_t* dst[4] = {static_cast<std::uint8_t*>(surface->pixels), nullptr, nullptr, nullptr};
  int dstLines[4] = {surface->pitch, 0, 0, 0};
  ff_->sws_scale(scaler_, latest_->data, latest_->linesize, 0, latest_->height, dst, dstLines);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  frame_->touch();
  publish();
}

void VideoPlayer::attach(Stage& stage, Rect viewport) {
  stage_ = stage.weak_from_this();
  viewport_ = viewport;
  auto s = this->stage();
  if (!s) return;
  s->videoPlane().viewport = viewport_;
  s->videoPlane().visible = true;
  publish();
}

void VideoPlayer::detach() {
  auto s = stage();
  stage_.reset();
  if (!s) return;
  VideoPlane& plane = s->videoPlane();
  if (plane.frame != frame_) return;  // another player took the plane since
  plane.frame = nullptr;
  plane.visible = false;
}

void VideoPlayer::publish() {
  auto s = stage();
  if (!s) return;
  s->videoPlane().frame = frame_;
  s->videoPlane().viewport = viewport_;
}

std::shared_ptr<Stage> VideoPlayer::stage() const {
  return std::static_pointer_cast<Stage>(stage_.lock());
}

}  // namespace pf
