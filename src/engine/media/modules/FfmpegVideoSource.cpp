#include "engine/media/modules/FfmpegVideoSource.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

constexpr int ioBufferSize = 32 * 1024;
constexpr int maxSourceSide = 4096;
constexpr const char* containers = "mov,mp4,matroska,webm";
// The codecs promotion videos come in: H.264 in MP4, VP8 and VP9 in WebM.
// No other decoder is ever opened on a downloaded file, not even to probe it.
constexpr const char* codecs = "h264,vp8,vp9";

bool acceptedCodec(AVCodecID id) {
    return id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_VP8 || id == AV_CODEC_ID_VP9;
}

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Released in reverse order of making.
FfmpegVideoSource::~FfmpegVideoSource() {
    av_frame_free(&scaled_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    sws_freeContext(scaler_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
}

int FfmpegVideoSource::read(void* self, std::uint8_t* buffer, int size) {
    auto& source = *static_cast<FfmpegVideoSource*>(self);
    const auto total = static_cast<std::int64_t>(source.file_->size());
    const std::int64_t left = total - source.position_;
    if (left <= 0) return AVERROR_EOF;
    const int count = static_cast<int>(std::min<std::int64_t>(left, size));
    std::memcpy(buffer, source.file_->data() + source.position_, static_cast<std::size_t>(count));
    source.position_ += count;
    return count;
}

std::int64_t FfmpegVideoSource::seek(void* self, std::int64_t offset, int whence) {
    auto& source = *static_cast<FfmpegVideoSource*>(self);
    const auto total = static_cast<std::int64_t>(source.file_->size());
    if (whence & AVSEEK_SIZE) return total;
    std::int64_t target = offset;
    if ((whence & 3) == SEEK_CUR) target = source.position_ + offset;
    if ((whence & 3) == SEEK_END) target = total + offset;
    if (target < 0 || target > total) return -1;
    source.position_ = target;
    return target;
}

std::string FfmpegVideoSource::open(const std::vector<std::uint8_t>& file, int maxSide) {
    file_ = &file;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(ioBufferSize));
    io_ = avio_alloc_context(buffer, ioBufferSize, 0, this, &read, nullptr, &seek);
    format_ = avformat_alloc_context();
    if (!io_ || !format_) return "out of memory";
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Video containers only: a downloaded file is never probed as anything
    // else FFmpeg could read.
    format_->format_whitelist = av_strdup(containers);
    format_->codec_whitelist = av_strdup(codecs);
    if (const int failed = avformat_open_input(&format_, nullptr, nullptr, nullptr); failed < 0)
        return "not a video (" + errorText(failed) + ")";
    if (avformat_find_stream_info(format_, nullptr) < 0) return "no stream information";
    return openDecoder(maxSide);
}

std::string FfmpegVideoSource::openDecoder(int maxSide) {
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) return "no video stream";
    const AVStream* video = format_->streams[stream_];
    if (!acceptedCodec(video->codecpar->codec_id) || !acceptedCodec(decoder->id))
        return "not an H.264, VP8 or VP9 video";
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, video->codecpar) < 0)
        return "cannot set up the decoder";
    codec_->thread_count = 1;
    // A stream that changes size midway stays within the limit too.
    codec_->max_pixels = static_cast<std::int64_t>(maxSourceSide) * maxSourceSide;
    if (avcodec_open2(codec_, decoder, nullptr) < 0) return "cannot open the decoder";
    if (codec_->width <= 0 || codec_->height <= 0 || codec_->width > maxSourceSide ||
        codec_->height > maxSourceSide)
        return "video size out of range";
    timeBase_ = av_q2d(video->time_base);
    if (video->avg_frame_rate.num > 0 && video->avg_frame_rate.den > 0)
        frameSeconds_ = 1.0 / av_q2d(video->avg_frame_rate);
    const double shrink =
        std::min(1.0, static_cast<double>(maxSide) / std::max(codec_->width, codec_->height));
    outWidth_ = std::max(1, static_cast<int>(codec_->width * shrink));
    outHeight_ = std::max(1, static_cast<int>(codec_->height * shrink));
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    scaled_ = av_frame_alloc();
    if (!packet_ || !frame_ || !scaled_) return "out of memory";
    // The scaler's picture as FFmpeg lays it out: line sizes aligned and the
    // buffer padded, since its SIMD paths write whole blocks past the last
    // pixel of a line.
    scaled_->format = AV_PIX_FMT_RGBA;
    scaled_->width = outWidth_;
    scaled_->height = outHeight_;
    if (av_frame_get_buffer(scaled_, 0) < 0) return "out of memory";
    return {};
}

// Reads packets until the decoder gives a picture or the pass ends. Once the
// file is read to its end, a decoder that answers anything but a picture or
// the end has nothing more to give: the pass ends there.
VideoSource::Step FfmpegVideoSource::next(VideoFrame& out) {
    for (;;) {
        const int received = avcodec_receive_frame(codec_, frame_);
        if (received == 0) {
            const bool converted = convert(out);
            av_frame_unref(frame_);
            return converted ? Step::Picture : Step::Failed;
        }
        if (received == AVERROR_EOF || draining_) return Step::PassEnded;
        feed();
    }
}

void FfmpegVideoSource::feed() {
    if (av_read_frame(format_, packet_) < 0) {
        draining_ = true;
        avcodec_send_packet(codec_, nullptr);
        return;
    }
    if (packet_->stream_index == stream_) avcodec_send_packet(codec_, packet_);
    av_packet_unref(packet_);
}

bool FfmpegVideoSource::convert(VideoFrame& out) {
    scaler_ = sws_getCachedContext(
        scaler_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format),
        outWidth_, outHeight_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    if (sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, scaled_->data,
                  scaled_->linesize) != outHeight_)
        return false;
    // Copied out row by row without the padding.
    const auto row = static_cast<std::size_t>(outWidth_) * 4;
    out.width = outWidth_;
    out.height = outHeight_;
    out.rgba.resize(row * static_cast<std::size_t>(outHeight_));
    for (int y = 0; y < outHeight_; ++y) {
        std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(y),
                    scaled_->data[0] + static_cast<std::ptrdiff_t>(y) * scaled_->linesize[0], row);
    }
    const std::int64_t stamp = frame_->best_effort_timestamp;
    out.seconds = stamp == AV_NOPTS_VALUE ? lastSeconds_ : static_cast<double>(stamp) * timeBase_;
    lastSeconds_ = out.seconds;
    out.due = passStart_ + out.seconds;
    return true;
}

bool FfmpegVideoSource::rewind() {
    passStart_ += lastSeconds_ + frameSeconds_;
    lastSeconds_ = 0.0;
    draining_ = false;
    avcodec_flush_buffers(codec_);
    return av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD) >= 0;
}

}  // namespace engine
