// The page's services as the wasm imports them (module "page", web/main.js):
// drawing, textures, text, sound, storage, addresses and errors. Strings go
// as pointer and byte length; nothing here is kept by the page after a call
// returns unless it says so.
#pragma once

#include <cstdint>

#define SNAKEGRID_PAGE_IMPORT(name) __attribute__((import_module("page"), import_name(#name)))

extern "C" {

// A frame: the backdrop, then batches of 20-byte vertices {x, y, rgba, u, v}
// in window pixels and 32-bit indices; texture 0 is plain colour.
SNAKEGRID_PAGE_IMPORT(draw_begin) void page_draw_begin(int r, int g, int b);
SNAKEGRID_PAGE_IMPORT(draw_batch)
void page_draw_batch(std::uint32_t texture, int blended, const void* vertices, int vertexCount,
                     const std::int32_t* indices, int indexCount);
SNAKEGRID_PAGE_IMPORT(draw_end) void page_draw_end();

// Texture `id` from RGBA pixels (copied), and its end.
SNAKEGRID_PAGE_IMPORT(texture_pixels)
void page_texture_pixels(std::uint32_t id, int width, int height, const std::uint8_t* pixels);
SNAKEGRID_PAGE_IMPORT(texture_forget) void page_texture_forget(std::uint32_t id);

// Text in the game's fonts: a run's width in pixels, or the run drawn white
// into texture `id`, its width and height written to `size[0..1]`.
SNAKEGRID_PAGE_IMPORT(text_width)
float page_text_width(const char* text, int length, float pixels, int bold);
SNAKEGRID_PAGE_IMPORT(text_texture)
void page_text_texture(std::uint32_t id, const char* text, int length, float pixels, int bold,
                       std::int32_t* size);

// Sound clips (mono samples, copied) by name; a play answers its channel or -1.
SNAKEGRID_PAGE_IMPORT(sound_clip)
void page_sound_clip(const char* name, int length, const float* samples, int count, int rate);
SNAKEGRID_PAGE_IMPORT(sound_play) int page_sound_play(const char* name, int length, float volume);
SNAKEGRID_PAGE_IMPORT(sound_playing) int page_sound_playing(int channel);
SNAKEGRID_PAGE_IMPORT(sound_volume) void page_sound_volume(int channel, float volume);

// The browser's storage: a value's length (copied up to `capacity`) or -1
// when absent; a set answers 1 when the browser took it. The keys come
// newline-joined; a refusing browser answers 0 to store_available, and
// store_problem tells the last fault.
SNAKEGRID_PAGE_IMPORT(store_get)
int page_store_get(const char* key, int length, char* out, int capacity);
SNAKEGRID_PAGE_IMPORT(store_set)
int page_store_set(const char* key, int length, const char* value, int valueLength);
SNAKEGRID_PAGE_IMPORT(store_remove) int page_store_remove(const char* key, int length);
SNAKEGRID_PAGE_IMPORT(store_keys) int page_store_keys(char* out, int capacity);
SNAKEGRID_PAGE_IMPORT(store_available) int page_store_available();
SNAKEGRID_PAGE_IMPORT(store_problem) int page_store_problem(char* out, int capacity);

// Web transfers by fetch, to the page's own origin: a start (`maxBytes` 0
// for no cap), a cancel, and the ended ones one by one: fetch_next writes
// {u64 id; i32 outcome (0 done, 1 over the cap, 2 timed out, 3 failed),
// status, body bytes, content type bytes, error bytes} and answers 0 when
// none ended; fetch_take copies that one's body, type and error and drops it.
SNAKEGRID_PAGE_IMPORT(fetch_start)
void page_fetch_start(std::uint64_t id, const char* address, int length, double maxBytes,
                      double timeoutSeconds);
SNAKEGRID_PAGE_IMPORT(fetch_cancel) void page_fetch_cancel(std::uint64_t id);
SNAKEGRID_PAGE_IMPORT(fetch_next) int page_fetch_next(void* ended);
SNAKEGRID_PAGE_IMPORT(fetch_take) void page_fetch_take(void* bytes, char* type, char* error);

// A JPEG the page decoded as its fetch ended, found by its bytes: its size
// written to `size[0..1]` (0 when the page has no such picture), then its
// RGBA pixels, copied once into `out` (width * height * 4 bytes).
SNAKEGRID_PAGE_IMPORT(picture_size)
int page_picture_size(const std::uint8_t* bytes, int length, std::int32_t* size);
SNAKEGRID_PAGE_IMPORT(picture_take)
int page_picture_take(const std::uint8_t* bytes, int length, std::uint8_t* out, int outLength);

// Opens an address (already checked by the game) beside the game.
SNAKEGRID_PAGE_IMPORT(open_address) void page_open_address(const char* address, int length);
// Shows a fault on the page (and in its console).
SNAKEGRID_PAGE_IMPORT(page_error) void page_error(const char* text, int length);
}
