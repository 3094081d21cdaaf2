// A video held in memory decoded with FFmpeg (libavformat, libavcodec,
// libswscale) into RGBA pictures: MP4 and WebM holding H.264, VP8 or VP9 only,
// one decoding thread, sound left alone. Part of the video module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/VideoSource.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwsContext;

namespace engine {

class FfmpegVideoSource : public VideoSource {
public:
    FfmpegVideoSource() = default;
    ~FfmpegVideoSource() override;
    FfmpegVideoSource(const FfmpegVideoSource&) = delete;
    FfmpegVideoSource& operator=(const FfmpegVideoSource&) = delete;

    // Empty when `file` is open and its decoder ready; `file` must outlive
    // the source.
    std::string open(const std::vector<std::uint8_t>& file, int maxSide);

    Step next(VideoFrame& out) override;
    bool rewind() override;

private:
    static int read(void* self, std::uint8_t* buffer, int size);
    static std::int64_t seek(void* self, std::int64_t offset, int whence);

    std::string openDecoder(int maxSide);
    // Sends the next packet of the video stream, or the end of the file.
    void feed();
    bool convert(VideoFrame& out);

    const std::vector<std::uint8_t>* file_ = nullptr;
    std::int64_t position_ = 0;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    // The scaler's output, padded as FFmpeg needs; copied into each frame.
    AVFrame* scaled_ = nullptr;
    int stream_ = -1;
    bool draining_ = false;
    double timeBase_ = 0.0;
    double lastSeconds_ = 0.0;
    double frameSeconds_ = 1.0 / 30.0;
    double passStart_ = 0.0;
    int outWidth_ = 0;
    int outHeight_ = 0;
};

}  // namespace engine
