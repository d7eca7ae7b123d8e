/*
 * Encodes a pixmap as a PNG in memory and writes byte buffers to disk. encodePng lays the rows out
 * with their filter bytes, compresses them with zlib and wraps the result in chunks; writePng
 * passes those bytes to writeFile. Failure to compress travels as an empty vector, which writePng
 * turns into an error message.
 */
#include "png_file.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace aircup::tools {

namespace {

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Most significant byte first, as PNG requires: 1920 (0x780) becomes 00 00 07 80.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& body) {
    // The length counts the body alone, while the CRC covers type and body, hence `start` is taken
    // after the length. Copying four characters leaves out the type's terminating zero.
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const auto crc = ::crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Pixmap& image) {
    constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};
    constexpr std::uint8_t kBitDepth = 8, kColourRgba = 6, kNoFilter = 0;

    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width()));
    putBigEndian(header, static_cast<std::uint32_t>(image.height()));
    // The three zeros are deflate compression, the standard filter method and no interlacing.
    header.insert(header.end(), {kBitDepth, kColourRgba, 0, 0, 0});

    // Each row starts with its filter type; none is needed for pictures this small.
    std::vector<std::uint8_t> raw;
    // One extra byte a row holds the filter type. Rows are copied whole, so the pitch must be
    // exactly four bytes per pixel: a 32x32 icon gives 32 * (128 + 1) = 4128 bytes.
    raw.reserve(static_cast<std::size_t>(image.height()) * (image.pitch() + 1));
    for (int y = 0; y < image.height(); ++y) {
        raw.push_back(kNoFilter);
        const std::uint8_t* row = image.data() + static_cast<std::size_t>(y) * image.pitch();
        raw.insert(raw.end(), row, row + image.pitch());
    }
    // The worst-case size, so the buffer is large enough; compress2 then overwrites it with the
    // size really used, to which the buffer is cut.
    uLongf packedSize = ::compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (::compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                    Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

bool writeFile(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file,
               std::string* error) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one check after flushing
    // catches those too.
    if (!f.flush()) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool writePng(const Pixmap& image, const std::filesystem::path& file, std::string* error) {
    const std::vector<std::uint8_t> png = encodePng(image);
    // A finished PNG has at least its signature, so empty can only mean failure.
    if (png.empty()) {
        if (error) *error = "cannot compress the picture";
        return false;
    }
    return writeFile(png, file, error);
}

}  // namespace aircup::tools
