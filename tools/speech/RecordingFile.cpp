/*
 * Writes mono samples to a file whose extension picks the format: Ogg Vorbis at half the layout
 * rate for .ogg, 16-bit WAV at the full rate for anything else. With a cache directory,
 * writeRecording() first tries to copy an earlier encoding of the same samples, and after encoding
 * hands the finished file to storeInCache(). A failed write of the recording throws, while trouble
 * with the cache only costs a new encoding.
 */
#include "tools/speech/RecordingFile.h"

#include <vorbis/vorbisenc.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <iterator>
#include <string_view>

namespace speech {
namespace {

// espeak speaks at 22.05 kHz; the tool lays phrases out at twice that, every second sample
// espeak's own or its band-limited interpolation, so every second sample is the recording at
// its own rate. Vorbis quality 0.5 (about 33 kb/s on narration) keeps speech clear and the
// mouth moving as it does on the uncoded recording.
constexpr int kSpokenRate = 22050;
// Part of the cache entry's name, so a new value does not pick up files coded with the old one.
constexpr float kQuality = 0.5f;
// A fixed stream number, so the same narration always gives the same file.
constexpr int kSerial = 0x7471;

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// Bytes are put out low end first by shifting, whatever the machine's own order. The sizes must be
// known beforehand: 36 is what the header holds after its first size field, and each sample takes
// 2 bytes.
void writeWav(std::ofstream& out, const std::vector<float>& s, int rate) {
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](std::uint16_t v) { out.put(char(v & 0xff)); out.put(char(v >> 8)); };
    std::uint32_t bytes = std::uint32_t(s.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamping comes before scaling, so 1.5 is written as 32767 instead of wrapping round to a
    // negative value.
    for (float v : s) u16(std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
}

void writeVorbis(std::ofstream& out, const std::vector<float>& s, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    // The clean-up at the end is not reached when fail() throws, so info is cleared here.
    if (vorbis_encode_init_vbr(&info, 1, rate, kQuality) != 0) {
        vorbis_info_clear(&info);
        fail("the Vorbis encoder refuses " + std::to_string(rate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    ogg_page page;
    auto put = [&](const ogg_page& p) {
        out.write(reinterpret_cast<const char*>(p.header), p.header_len);
        out.write(reinterpret_cast<const char*>(p.body), p.body_len);
    };
    ogg_packet id, commentPacket, codebooks;
    // A Vorbis stream opens with these three headers, in this order. Flushing them forces out a
    // page that is not full, so the sound starts on a page of its own.
    vorbis_analysis_headerout(&dsp, &comment, &id, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    while (ogg_stream_flush(&stream, &page) != 0) put(page);

    constexpr std::size_t kChunk = 4096;
    std::size_t at = 0;
    bool done = false;
    while (!done) {
        // 10000 samples go in as 4096, 4096 and 1808, then the 0 that ends the stream. An empty
        // recording goes straight to that 0.
        const std::size_t n = std::min(kChunk, s.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // the end: the last page's position is the length
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            std::copy_n(s.begin() + long(at), n, buffer[0]);
            vorbis_analysis_wrote(&dsp, int(n));
            at += n;
        }
        // One chunk may yield no block or several, so each stage is drained before more samples go
        // in. The outer loop ends on the page marked as last, not when the samples run out,
        // because the encoder still holds sound at that point.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    put(page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
    }
    // Released in reverse order of setting up, since the block uses the encoder state and that
    // uses info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

}  // namespace

void writeRecording(const std::filesystem::path& path, const std::vector<float>& samples, int layoutRate,
                    const std::optional<std::filesystem::path>& cache) {
    namespace fs = std::filesystem;
    std::optional<fs::path> entry;
    if (cache && path.extension() == ".ogg") {
        const std::string_view bytes(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
        // The name is made from the samples, their count and the quality. Any other change to the
        // coding leaves it the same, so old entries would still be used until the cache is
        // emptied.
        entry = *cache / ("coded-" + std::to_string(std::hash<std::string_view>{}(bytes)) + "-" +
                          std::to_string(samples.size()) + "-" + std::to_string(kQuality) + ".ogg");
        std::error_code ec;
        // A missing entry shows up as an error code here and simply leads on to encoding.
        if (fs::copy_file(*entry, path, fs::copy_options::overwrite_existing, ec)) return;
    }
    std::ofstream out(path, std::ios::binary);
    if (path.extension() == ".ogg") {
        if (layoutRate != 2 * kSpokenRate) fail("recordings are laid out at " + std::to_string(2 * kSpokenRate) + " Hz");
        // Takes samples 0, 2, 4 and so on; rounding up keeps the last one of an odd count, so 5
        // samples give 3.
        std::vector<float> spoken((samples.size() + 1) / 2);
        for (std::size_t i = 0; i < spoken.size(); ++i) spoken[i] = std::clamp(samples[2 * i], -1.0f, 1.0f);
        writeVorbis(out, spoken, kSpokenRate);
    } else {
        writeWav(out, samples, layoutRate);
    }
    // Closing flushes what is still buffered, so the test after it also sees a late write error,
    // and the file is complete when it is read back for the cache.
    out.close();
    if (!out) fail("cannot write " + path.string());
    if (entry) {
        std::ifstream in(path, std::ios::binary);
        storeInCache(*entry, std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

void storeInCache(const std::filesystem::path& entry, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(entry.parent_path(), ec);
    // The process number keeps two runs from writing the same temporary file. It lies beside the
    // entry, so the rename stays within one file system and replaces the entry in one step; a
    // reader does not meet a half-written one.
    const fs::path temporary = entry.string() + "." + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(temporary, entry, ec);
    // A failure is not reported, and the leftover file is removed.
    if (ec) fs::remove(temporary, ec);
}

}  // namespace speech
