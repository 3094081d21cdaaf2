// JPEG files made in memory for tests with libjpeg: any picture given row by
// row, and a grey one, plain or progressive with as many scans as asked.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace test_jpeg {

// `configure` adjusts the defaults before compressing; `fill` writes row y
// (width x components samples).
inline std::vector<std::uint8_t> encode(
    int width, int height, int components, J_COLOR_SPACE space,
    const std::function<void(jpeg_compress_struct&)>& configure,
    const std::function<void(unsigned y, std::vector<std::uint8_t>& row)>& fill) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    configure(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width * components));
    while (info.next_scanline < info.image_height) {
        fill(info.next_scanline, row);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

// A grey JPEG whose pixel (x, y) is (x + y) / 2; progressive with `scans` from
// the scan script: the DC scan, then every AC coefficient on its own, first
// at half precision, then refined, for as many scans as asked (at most 127;
// 0 makes a plain baseline file).
inline std::vector<std::uint8_t> grey(int width, int height, int scans) {
    std::vector<jpeg_scan_info> script;
    script.push_back({1, {0, 0, 0, 0}, 0, 0, 0, 0});
    for (int k = 1; k <= 63; ++k) script.push_back({1, {0, 0, 0, 0}, k, k, 0, 1});
    for (int k = 1; k <= 63; ++k) script.push_back({1, {0, 0, 0, 0}, k, k, 1, 0});
    script.resize(static_cast<std::size_t>(scans));
    return encode(
        width, height, 1, JCS_GRAYSCALE,
        [&](jpeg_compress_struct& info) {
            if (scans == 0) return;
            info.scan_info = script.data();
            info.num_scans = scans;
        },
        [](unsigned y, std::vector<std::uint8_t>& row) {
            for (std::size_t x = 0; x < row.size(); ++x)
                row[x] = static_cast<std::uint8_t>((x + y) / 2);
        });
}

}  // namespace test_jpeg
