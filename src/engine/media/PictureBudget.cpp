/*
 * Charges decoded pictures to a shared byte count and takes the charge back when the last pointer
 * to a picture goes. Admission checks for room first, then wraps the picture in a counted holder
 * and hands out a pointer to the picture inside it.
 */
#include "engine/media/PictureBudget.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/PrintableText.h"

namespace engine {

namespace {

// A picture with its share of the budget, handed back when it goes.
struct Counted {
    Picture picture;
    std::shared_ptr<std::size_t> used;
    std::size_t bytes;

    // In the body plain `used` would name the parameter, already moved from, hence this->used.
    Counted(Picture picture, std::shared_ptr<std::size_t> used, std::size_t bytes)
        : picture(std::move(picture)), used(std::move(used)), bytes(bytes) {
        *this->used += bytes;
    }
    ~Counted() { *used -= bytes; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

}  // namespace

PictureBudget::PictureBudget(Log& log, std::size_t bytes) : log_(log), limit_(bytes) {}

bool PictureBudget::fits(std::size_t bytes, std::string_view address) {
    // Subtracting avoids a sum that could wrap for a huge `bytes`; the first test keeps limit_ -
    // bytes from going below zero.
    if (bytes <= limit_ && *used_ <= limit_ - bytes) return true;
    refuse(address);
    return false;
}

std::shared_ptr<const Picture> PictureBudget::admit(Picture picture, std::string_view address) {
    const std::size_t bytes = picture.rgba.size();
    if (!fits(bytes, address)) return nullptr;
    auto counted = std::make_shared<Counted>(std::move(picture), used_, bytes);
    // Points at the picture but shares ownership of the whole Counted, so its destructor runs with
    // the last holder.
    return {counted, &counted->picture};
}

void PictureBudget::refuse(std::string_view address) {
    if (warned_) return;
    warned_ = true;
    log_.warning("picture budget of " + numberText(static_cast<double>(limit_) / (1024 * 1024)) +
                 " MiB spent: " + printableText(address) + " and any later picture left out");
}

}  // namespace engine
