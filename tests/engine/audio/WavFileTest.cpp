/*
 * Builds WAV files byte by byte and checks that the parser accepts, mixes down or rejects them
 * with the right error text. A chained builder collects chunks in call order and wraps them in a
 * RIFF header at the end, so a test can put chunks in the wrong order or give them contradictory
 * fields. The last tests go through the encoder and through the clip lookup by name, which depends
 * on the global assets root and on captured log lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


#include "engine/audio/AudioClips.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// A hand-assembled file, so the reader is not only checked against our own writer.
class WavBuilder {
public:
    // A blockAlign of 0 means it is derived: 2 channels of 16 bits give 2 * 16 / 8 = 4 bytes per
    // frame. A non-zero value is written as given, which lets a test make a header whose fields
    // disagree.
    WavBuilder& Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign = 0) {
        if (blockAlign == 0) blockAlign = static_cast<uint16_t>(channels * bits / 8);
        std::vector<uint8_t> f;
        Put16(f, format);
        Put16(f, channels);
        Put32(f, rate);
        Put32(f, rate * blockAlign);
        Put16(f, blockAlign);
        Put16(f, bits);
        return Chunk("fmt ", f);
    }
    WavBuilder& Samples(const std::vector<int16_t>& samples) {
        std::vector<uint8_t> d;
        for (int16_t s : samples) Put16(d, static_cast<uint16_t>(s));
        return Chunk("data", d);
    }
    // The size field counts the body without its padding, as RIFF requires. A body of 3 bytes
    // therefore says 3 but takes 8 + 3 + 1 = 12 bytes in the file.
    WavBuilder& Chunk(const char* tag, const std::vector<uint8_t>& body) {
        for (int i = 0; i < 4; ++i) chunks_.push_back(static_cast<uint8_t>(tag[i]));
        Put32(chunks_, static_cast<uint32_t>(body.size()));
        chunks_.insert(chunks_.end(), body.begin(), body.end());
        if (body.size() % 2) chunks_.push_back(0);
        return *this;
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
        // The RIFF size leaves out its own tag and size field, so it is the 4 bytes of WAVE plus
        // the chunks.
        Put32(out, static_cast<uint32_t>(4 + chunks_.size()));
        for (char c : std::string("WAVE")) out.push_back(static_cast<uint8_t>(c));
        out.insert(out.end(), chunks_.begin(), chunks_.end());
        return out;
    }
    static void Put16(std::vector<uint8_t>& v, uint16_t x) {
        v.push_back(static_cast<uint8_t>(x & 0xff));
        v.push_back(static_cast<uint8_t>(x >> 8));
    }
    // Bytes are shifted out lowest first, so the result is little-endian whatever machine runs the
    // test.
    static void Put32(std::vector<uint8_t>& v, uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>((x >> (8 * i)) & 0xff));
    }

private:
    std::vector<uint8_t> chunks_;
};

// Lets a test leave out the error when it only cares about the clip. A string passed in is
// overwritten on success too, so text from an earlier call does not linger.
AudioClipPtr Parse(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
    std::string e;
    AudioClipPtr clip = WavFile::Parse(bytes, "test.wav", e);
    if (error) *error = e;
    return clip;
}

TEST(WavFile, ReadsMonoSixteenBitAndSkipsOtherChunks) {
    auto bytes = WavBuilder()
                     .Chunk("LIST", {1, 2, 3}) // odd size: padded
                     .Format(1, 1, 22050, 16)
                     .Chunk("fact", {0, 0, 0, 0})
                     .Samples({0, 16384, -16384, 32767, -32768})
                     .Bytes();
    AudioClipPtr clip = Parse(bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "test.wav");
    EXPECT_EQ(clip->SampleRate(), 22050);
    // Samples are divided by 32768, so 16384 becomes 0.5 and -32768 exactly -1, while the largest
    // positive value stays one step below 1. These fractions are exact in float, which is why the
    // vectors can be compared with ==.
    const std::vector<float> want{0.0f, 0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f};
    EXPECT_EQ(clip->Samples(), want);
}

TEST(WavFile, MixesChannelsDownToMono) {
    // Each pair is one frame and its mean is the mono sample: (16384 - 16384) / 2 = 0, (16384 +
    // 16384) / 2 = 16384 or 0.5, and (0 - 32768) / 2 = -16384 or -0.5.
    auto bytes = WavBuilder().Format(1, 2, 44100, 16).Samples({16384, -16384, 16384, 16384, 0, -32768}).Bytes();
    AudioClipPtr clip = Parse(bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.0f, 0.5f, -0.5f}));
}

TEST(WavFile, AcceptsTheExtensibleHeaderForPcm) {
    std::vector<uint8_t> f;
    WavBuilder::Put16(f, 0xFFFE);
    WavBuilder::Put16(f, 1);
    WavBuilder::Put32(f, 44100);
    WavBuilder::Put32(f, 88200);
    WavBuilder::Put16(f, 2);
    WavBuilder::Put16(f, 16);
    // The 22 bytes that follow are 2 for the valid bits, 4 for the channel mask and 16 for the
    // sub-format GUID, whose first two bytes hold the real format code.
    WavBuilder::Put16(f, 22); // extension size
    WavBuilder::Put16(f, 16); // valid bits
    WavBuilder::Put32(f, 4);  // channel mask
    WavBuilder::Put16(f, 1);  // sub-format: PCM, then the rest of the GUID
    for (uint8_t b : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) f.push_back(b);
    auto bytes = WavBuilder().Chunk("fmt ", f).Samples({8192}).Bytes();
    AudioClipPtr clip = Parse(bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), std::vector<float>{0.25f});
}

TEST(WavFile, EveryCutShortFileIsRejected) {
    auto bytes = WavBuilder().Format(1, 1, 44100, 16).Samples({1, 2, 3, 4, 5, 6, 7, 8}).Bytes();
    ASSERT_NE(Parse(bytes), nullptr);
    // The whole file is 12 + 24 + 24 = 60 bytes, so the cuts run from 0 to 59. They include cuts
    // exactly between chunks, such as 36 bytes, where what is left is well formed apart from the
    // missing data chunk and the RIFF size.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error;
        EXPECT_EQ(Parse(cut, &error), nullptr) << n << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

TEST(WavFile, ChunkSizesThatOverrunTheFileAreRejected) {
    // The RIFF size agrees with the file, but the data chunk claims more than is there.
    auto bytes = WavBuilder().Format(1, 1, 44100, 16).Samples({1, 2, 3, 4}).Bytes();
    // The data chunk comes last, with 4 samples of 2 bytes. Going back 8 bytes of samples and 4 of
    // size from the end lands on the lowest size byte.
    bytes[bytes.size() - 8 - 4] = 0xF0; // data size low byte: 8 -> 240
    std::string error;
    EXPECT_EQ(Parse(bytes, &error), nullptr);
    EXPECT_EQ(error, "truncated file");
    // A size near 4 GB must not wrap around any bounds arithmetic.
    bytes[bytes.size() - 8 - 4] = 0xFF;
    // With the low byte already 0xFF, these three make the size 0xFFFFFFFF. Added to an offset in
    // 32 bits, it would wrap to a small number and look as if it fitted.
    for (int i = 1; i < 4; ++i) bytes[bytes.size() - 8 - 4 + static_cast<size_t>(i)] = 0xFF;
    EXPECT_EQ(Parse(bytes, &error), nullptr);
}

TEST(WavFile, RejectsWhatIsNotSixteenBitPcm) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Apart from the first, each row breaks one thing in an otherwise plausible file, so the exact
    // error shows which check caught it. The row with 0 channels passes a block size of 2, since
    // the derived one would be 0 as well. The 6 data bytes in the stereo row are one and a half
    // frames of 4 bytes.
    const Case cases[] = {
        {{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {WavBuilder().Format(3, 1, 44100, 32).Samples({0, 0}).Bytes(), "not PCM"},
        {WavBuilder().Format(1, 1, 44100, 8).Samples({0}).Bytes(), "only 16-bit samples are supported"},
        {WavBuilder().Format(1, 1, 44100, 24).Samples({0, 0, 0}).Bytes(), "only 16-bit samples are supported"},
        {WavBuilder().Format(1, 0, 44100, 16, 2).Samples({0}).Bytes(), "bad format"},
        {WavBuilder().Format(1, 1, 0, 16).Samples({0}).Bytes(), "bad format"},
        {WavBuilder().Format(1, 2, 44100, 16, 2).Samples({0, 0}).Bytes(), "bad format"},
        {WavBuilder().Samples({0}).Format(1, 1, 44100, 16).Bytes(), "data before format"},
        {WavBuilder().Format(1, 1, 44100, 16).Bytes(), "no data chunk"},
        {WavBuilder().Format(1, 2, 44100, 16).Chunk("data", {0, 0, 0, 0, 0, 0}).Bytes(), "truncated file"},
        {WavBuilder().Chunk("fmt ", {1, 0, 1, 0}).Samples({0}).Bytes(), "format chunk too short"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Parse(c.bytes, &error), nullptr) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(WavFile, EncodeThenParseGivesTheSamplesBack) {
    std::vector<float> samples;
    for (int i = 0; i < 500; ++i) samples.push_back(std::sin(static_cast<float>(i) * 0.05f) * 0.9f);
    samples.push_back(1.5f); // clipped
    AudioClip clip("tone", 22050, samples);
    std::string error;
    AudioClipPtr back = WavFile::Parse(WavFile::Encode(clip), "tone", error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->SampleRate(), 22050);
    ASSERT_EQ(back->SampleCount(), clip.SampleCount());
    // Half a step of 1/32768 is the most that rounding to the nearest 16-bit value can lose. The
    // loop stops before the last sample, which was clipped and is checked on its own.
    for (size_t i = 0; i + 1 < samples.size(); ++i) ASSERT_NEAR(back->Samples()[i], samples[i], 0.5f / 32768.0f);
    EXPECT_EQ(back->Samples().back(), 32767.0f / 32768.0f);
}

TEST(WavFile, AudioClipsLoadsWavNamesUnderTheAssetsRoot) {
    const test::TempFolder folder("audio-wav");
    const std::filesystem::path& dir = folder.Path();
    ASSERT_FALSE(dir.empty());
    {
        auto bytes = WavBuilder().Format(1, 1, 44100, 16).Samples({16384, 16384}).Bytes();
        std::ofstream(dir / "blip.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<std::streamsize>(bytes.size()));
        // 30 bytes hold the 12-byte RIFF header, the 8-byte chunk header and only 10 of the 16
        // format bytes.
        std::ofstream(dir / "cut.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 30);
    }
    // The assets root is shared by the whole test program, so the old one is kept and put back at
    // the end.
    const std::string previous = Assets::Root();
    Assets::SetRoot(dir.string());
    LogCapture log;
    AudioClipPtr clip = AudioClips::Get("blip.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "blip.wav");
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.5f, 0.5f}));
    // The same pointer shows that a second request returns the clip already loaded and does not
    // read the file again.
    EXPECT_EQ(AudioClips::Get("blip.wav").get(), clip.get());
    EXPECT_EQ(AudioClips::Get("cut.wav"), nullptr);
    EXPECT_EQ(AudioClips::Get("missing.wav"), nullptr);
    // The comparison is exact, so it also proves that the two requests for the good file logged no
    // warning.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Cannot load audio clip \"cut.wav\": truncated file",
                                                        "Cannot load audio clip \"missing.wav\": cannot open file"}));
    // Clips loaded from the temporary folder are forgotten before the old root returns, so that
    // later lookups do not meet them.
    AudioClips::ForgetFiles();
    Assets::SetRoot(previous);
}

} // namespace
