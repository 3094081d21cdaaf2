/*
 * Decodes a video held in memory on one worker thread and hands RGBA pictures to the caller
 * through a bounded queue. The worker opens the file, then reads, decodes, converts and pushes
 * until the end, a failure or a stop. The mutex guards the queue and the ready, ended and error
 * state; one condition variable tells the caller of progress, the other tells the worker of free
 * space. FFmpeg's state belongs to the worker alone, so it needs no lock.
 */
#include "engine/VideoDecoder.h"

#include <algorithm>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

constexpr int ioBufferSize = 32 * 1024;
// Caps each source side, so a converted picture takes at most 4096 x 4096 x 4 bytes, or 64 MiB.
constexpr int maxSourceSide = 4096;
constexpr const char* containers = "mov,mp4,matroska,webm";

// The file in memory as FFmpeg's input.
struct MemoryInput {
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::int64_t position = 0;

    static int read(void* self, std::uint8_t* buffer, int size) {
        auto& input = *static_cast<MemoryInput*>(self);
        const auto total = static_cast<std::int64_t>(input.bytes->size());
        const std::int64_t left = total - input.position;
        // The end is reported as AVERROR_EOF, not as zero bytes. A read near the end is cut short:
        // with 100 bytes, position 90 and size 32 it copies 10.
        if (left <= 0) return AVERROR_EOF;
        const int count = static_cast<int>(std::min<std::int64_t>(left, size));
        std::memcpy(buffer, input.bytes->data() + input.position, static_cast<std::size_t>(count));
        input.position += count;
        return count;
    }

    static std::int64_t seek(void* self, std::int64_t offset, int whence) {
        auto& input = *static_cast<MemoryInput*>(self);
        const auto total = static_cast<std::int64_t>(input.bytes->size());
        // FFmpeg asks for the total size through this same callback; the position must not move.
        if (whence & AVSEEK_SIZE) return total;
        std::int64_t target = offset;
        // The mask drops FFmpeg's extra flag bits from whence. Offset -10 from the end of 100
        // bytes gives 90; a target of exactly 100 is accepted, and the next read reports the end.
        if ((whence & 3) == SEEK_CUR) target = input.position + offset;
        if ((whence & 3) == SEEK_END) target = total + offset;
        if (target < 0 || target > total) return -1;
        input.position = target;
        return target;
    }
};

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// FFmpeg's state for one decoding, released in reverse order of making.
struct VideoDecoder::Work {
    MemoryInput input;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    double lastSeconds = 0.0;
    double frameSeconds = 1.0 / 30.0;
    double passStart = 0.0;
    int outWidth = 0;
    int outHeight = 0;

    // Also runs after a failed open, when some pointers are still null, which these calls accept.
    // The input buffer is freed through io because FFmpeg may have replaced the one first
    // allocated, and closing a format with custom I/O leaves both to the caller.
    ~Work() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    // Empty when the file is open and its decoder ready.
    std::string open(const std::vector<std::uint8_t>& bytes, int maxSide) {
        // Only the address is kept, so the bytes must outlive this object; the decoder's
        // destructor joins the worker before the file's bytes go away.
        input.bytes = &bytes;
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(ioBufferSize));
        io = avio_alloc_context(buffer, ioBufferSize, 0, &input, &MemoryInput::read, nullptr,
                                &MemoryInput::seek);
        format = avformat_alloc_context();
        if (!io || !format) return "out of memory";
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Video containers only: a downloaded file is never probed as
        // anything else FFmpeg could read.
        format->format_whitelist = av_strdup(containers);
        if (const int failed = avformat_open_input(&format, nullptr, nullptr, nullptr); failed < 0)
            return "not a video (" + errorText(failed) + ")";
        if (avformat_find_stream_info(format, nullptr) < 0) return "no stream information";
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) return "no video stream";
        const AVStream* video = format->streams[stream];
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, video->codecpar) < 0)
            return "cannot set up the decoder";
        codec->thread_count = 1;
        if (avcodec_open2(codec, decoder, nullptr) < 0) return "cannot open the decoder";
        if (codec->width <= 0 || codec->height <= 0 || codec->width > maxSourceSide ||
            codec->height > maxSourceSide)
            return "video size out of range";
        timeBase = av_q2d(video->time_base);
        if (video->avg_frame_rate.num > 0 && video->avg_frame_rate.den > 0)
            frameSeconds = 1.0 / av_q2d(video->avg_frame_rate);
        // Fits the longer side to maxSide, keeps the proportions and never enlarges: 1920x1080
        // with maxSide 960 gives 960x540. The lower bound of 1 keeps a very thin picture from
        // rounding down to nothing.
        const double shrink =
            std::min(1.0, static_cast<double>(maxSide) / std::max(codec->width, codec->height));
        outWidth = std::max(1, static_cast<int>(codec->width * shrink));
        outHeight = std::max(1, static_cast<int>(codec->height * shrink));
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame) return "out of memory";
        return {};
    }

    bool convert(VideoFrame& out) {
        // Reuses the scaler while its parameters match and builds another when the stream changes
        // its picture size or pixel format; the output size stays the same.
        scaler = sws_getCachedContext(
            scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
            outWidth, outHeight, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return false;
        out.width = outWidth;
        out.height = outHeight;
        out.rgba.assign(
            static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4, 0);
        std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {outWidth * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        const std::int64_t stamp = frame->best_effort_timestamp;
        // A picture without a timestamp repeats the last time. Otherwise stamp 512 with a time
        // base of 1/12800 gives 0.04 s.
        out.seconds = stamp == AV_NOPTS_VALUE ? lastSeconds : static_cast<double>(stamp) * timeBase;
        lastSeconds = out.seconds;
        out.due = passStart + out.seconds;
        return true;
    }

    bool rewind() {
        // Starts the next pass one frame after the last picture, so due times keep growing across
        // loops: a first pass ending at 1.96 s with 0.04 s a frame puts the second at 2.0 s.
        passStart += lastSeconds + frameSeconds;
        lastSeconds = 0.0;
        // A drained decoder takes no more packets until it is flushed.
        avcodec_flush_buffers(codec);
        return av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) >= 0;
    }
};

VideoDecoder::VideoDecoder(std::vector<std::uint8_t> file, bool loop, int maxSide)
    : file_(std::move(file)), loop_(loop), maxSide_(maxSide) {
    // The player reports failures in the game's log; FFmpeg's own go nowhere.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    worker_ = std::thread([this] { run(); });
}

VideoDecoder::~VideoDecoder() {
    // The flag is set before the wake-up, because push() may be waiting on a full queue and
    // rechecks it on waking; join() then waits for run() to return.
    stopping_ = true;
    space_.notify_all();
    worker_.join();
}

bool VideoDecoder::ready() const {
    std::lock_guard lock(mutex_);
    return ready_;
}

std::string VideoDecoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool VideoDecoder::finished() const {
    std::lock_guard lock(mutex_);
    // The worker can end while pictures are still queued, so both conditions count.
    return ended_ && frames_.empty();
}

bool VideoDecoder::awaitFirstFrame(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // ended_ also ends the wait, so a file that fails to open gives false without waiting for the
    // deadline.
    progress_.wait_until(lock, deadline, [&] { return ready_ || ended_; });
    return ready_;
}

// Returns the newest picture due by `seconds` and discards older ones: with pictures due at 0.00,
// 0.04 and 0.08, asking for 0.05 returns the one at 0.04 and leaves 0.08 queued. If the queue runs
// empty before the video has ended, it waits for the worker until the deadline, then returns what
// it has, possibly nothing.
std::optional<VideoFrame> VideoDecoder::takeDue(double seconds, Clock::time_point deadline) {
    std::optional<VideoFrame> latest;
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!frames_.empty() && frames_.front().due <= seconds) {
            latest = std::move(frames_.front());
            frames_.pop_front();
            space_.notify_all();
        }
        // A frame not yet due is decoded: every frame due by now is taken.
        if (!frames_.empty() || ended_) break;
        if (progress_.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    return latest;
}

bool VideoDecoder::push(VideoFrame frame) {
    std::unique_lock lock(mutex_);
    // A full queue holds the worker here, which keeps it from decoding the whole file ahead of
    // playback. False tells run() to quit because the decoder is being destroyed.
    space_.wait(lock, [&] { return stopping_ || frames_.size() < framesAhead; });
    if (stopping_) return false;
    frames_.push_back(std::move(frame));
    ready_ = true;
    progress_.notify_all();
    return true;
}

void VideoDecoder::fail(std::string why) {
    std::lock_guard lock(mutex_);
    error_ = std::move(why);
    ended_ = true;
    progress_.notify_all();
}

// Reads packets, decodes and converts every picture, and starts over at the
// end of a looping video. A pass that gave no picture ends the loop.
void VideoDecoder::run() {
    Work work;
    if (std::string why = work.open(file_, maxSide_); !why.empty()) return fail(std::move(why));
    int picturesThisPass = 0;
    bool draining = false;
    while (!stopping_) {
        if (!draining) {
            const int read = av_read_frame(work.format, work.packet);
            if (read < 0) {
                // Any read error counts as the end of the file. The null packet makes the decoder
                // give out the pictures it still holds back.
                draining = true;
                avcodec_send_packet(work.codec, nullptr);
            } else {
                if (work.packet->stream_index == work.stream)
                    avcodec_send_packet(work.codec, work.packet);
                av_packet_unref(work.packet);
            }
        }
        int received = 0;
        while ((received = avcodec_receive_frame(work.codec, work.frame)) == 0) {
            VideoFrame out;
            const bool converted = work.convert(out);
            av_frame_unref(work.frame);
            if (!converted) return fail("cannot convert the pictures");
            ++picturesThisPass;
            if (!push(std::move(out))) return;
        }
        // A decoder that merely needs more input goes back to reading; the end is reported only
        // once it is fully drained.
        if (received != AVERROR_EOF) continue;
        // Without this check a looping file that yields no picture would start over again and
        // again.
        if (picturesThisPass == 0) return fail("the video has no pictures");
        if (!loop_ || !work.rewind()) break;
        picturesThisPass = 0;
        draining = false;
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    progress_.notify_all();
}

}  // namespace engine
