#include "imaging/jpeg/icc_profile.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/jpeg/jpeg_cover.h"
#include "tests/support/fixtures.h"

using imaging::IsSrgbProfile;
using imaging::JoinIccChunks;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(std::uint8_t(v >> shift));
}

void PutText(Bytes& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
}

// A 'desc' tag: ICC v2 text (ASCII) or v4 multi-localised (UTF-16BE).
Bytes DescTag(const std::string& text, bool v4) {
    Bytes tag;
    if (!v4) {
        PutText(tag, "desc");
        Put32(tag, 0);
        Put32(tag, std::uint32_t(text.size() + 1));
        PutText(tag, text);
        tag.push_back(0);
        return tag;
    }
    PutText(tag, "mluc");
    Put32(tag, 0);
    Put32(tag, 2);   // records
    Put32(tag, 12);  // record size
    PutText(tag, "deDE");
    Put32(tag, 2 * 3);
    Put32(tag, 40);
    PutText(tag, "enUS");
    Put32(tag, std::uint32_t(2 * text.size()));
    Put32(tag, 46);
    for (char c : std::string("Foo") + text) {
        tag.push_back(0);
        tag.push_back(std::uint8_t(c));
    }
    return tag;
}

// A small ICC profile: header, a white point tag and a description.
Bytes Profile(const std::string& description, bool v4 = false, const char* space = "RGB ") {
    const Bytes desc = DescTag(description, v4);
    Bytes p(128, 0);
    p[8] = v4 ? 4 : 2;
    std::copy(space, space + 4, p.begin() + 16);
    std::copy("acsp", "acsp" + 4, p.begin() + 36);
    Put32(p, 2);  // tag count
    const std::uint32_t data = 128 + 4 + 2 * 12;
    PutText(p, "wtpt");
    Put32(p, data);
    Put32(p, 20);
    PutText(p, "desc");
    Put32(p, data + 20);
    Put32(p, std::uint32_t(desc.size()));
    PutText(p, "XYZ ");
    p.resize(data + 20, 0);
    p.insert(p.end(), desc.begin(), desc.end());
    const std::uint32_t size = std::uint32_t(p.size());
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(size >> (24 - 8 * i));
    return p;
}

// The payload of one APP2 ICC chunk.
Bytes Chunk(int number, int count, const Bytes& data) {
    Bytes b = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0};
    b.push_back(std::uint8_t(number));
    b.push_back(std::uint8_t(count));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::optional<Bytes> Join(const std::vector<Bytes>& payloads) {
    std::vector<std::span<const std::uint8_t>> spans(payloads.begin(), payloads.end());
    return JoinIccChunks(spans);
}

}  // namespace

TEST(IccProfile, SrgbIsKnownByItsDescription) {
    struct Case {
        std::string description;
        bool v4;
        const char* space;
        bool srgb;
    };
    const Case cases[] = {
        {"sRGB IEC61966-2.1", false, "RGB ", true}, {"sRGB built-in", true, "RGB ", true},
        {"Compact sRGB v4", true, "RGB ", true},    {"Display P3", false, "RGB ", false},
        {"Adobe RGB (1998)", true, "RGB ", false},  {"srgb lower case", false, "RGB ", false},
        {"sRGB but grey", false, "GRAY", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSrgbProfile(Profile(c.description, c.v4, c.space)), c.srgb) << c.description;
}

TEST(IccProfile, MalformedProfilesAreNotSrgb) {
    // Every prefix of a good profile, including cuts inside the tag table and
    // inside the text: never sRGB unless the text is all there, never a read
    // past the end (each prefix is its own buffer).
    for (bool v4 : {false, true}) {
        const Bytes whole = Profile("sRGB", v4);
        for (std::size_t n = 0; n < whole.size(); ++n)
            EXPECT_FALSE(IsSrgbProfile(Bytes(whole.begin(), whole.begin() + n))) << v4 << " " << n;
        EXPECT_TRUE(IsSrgbProfile(whole));
    }
    Bytes hugeCount = Profile("sRGB");
    hugeCount[128] = 0x7F;  // a tag count of two thousand million,
    hugeCount[144] = 'x';   // and no description among the real ones
    EXPECT_FALSE(IsSrgbProfile(hugeCount));
    Bytes farOffset = Profile("sRGB", true);
    farOffset[148] = 0xFF;  // the description's offset far beyond the end
    EXPECT_FALSE(IsSrgbProfile(farOffset));
}

TEST(IccProfile, ChunksJoinInSequenceOrder) {
    const Bytes a = {1, 2, 3}, b = {4, 5}, c = {6};
    EXPECT_EQ(Join({Chunk(2, 3, b), Chunk(3, 3, c), Chunk(1, 3, a)}), (Bytes{1, 2, 3, 4, 5, 6}));
    // Other APP2 markers (e.g. MPF) are not part of it.
    const Bytes mpf = {'M', 'P', 'F', 0, 1, 2};
    EXPECT_EQ(Join({mpf, Chunk(1, 1, a)}), a);
    EXPECT_EQ(Join({mpf}), Bytes{});
    EXPECT_EQ(Join({}), Bytes{});

    struct Case {
        const char* what;
        std::vector<Bytes> payloads;
    };
    const Case broken[] = {
        {"a chunk missing", {Chunk(1, 3, a), Chunk(3, 3, c)}},
        {"a chunk twice", {Chunk(1, 2, a), Chunk(1, 2, a)}},
        {"counts disagree", {Chunk(1, 2, a), Chunk(2, 3, b)}},
        {"number zero", {Chunk(0, 1, a)}},
        {"number beyond the count", {Chunk(2, 1, a)}},
        {"an empty chunk", {Chunk(1, 1, {})}},
    };
    for (const Case& c : broken)
        EXPECT_EQ(Join(c.payloads), std::nullopt) << c.what;
}

namespace {

// A JPEG file with an APP2 ICC marker holding `profile` right after SOI.
QString JpegWithProfile(const Bytes& profile, const QString& name) {
    const QString plain =
        testing_support::WritePicture(testing_support::ColumnCoded(64, 48), name + ".plain.jpg");
    QFile file(plain);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const Bytes chunk = Chunk(1, 1, profile);
    QByteArray marker("\xFF\xE2", 2);
    marker.append(char((chunk.size() + 2) >> 8)).append(char((chunk.size() + 2) & 0xFF));
    marker.append(reinterpret_cast<const char*>(chunk.data()), qsizetype(chunk.size()));
    return testing_support::WriteBytes(bytes.left(2) + marker + bytes.mid(2), name);
}

}  // namespace

TEST(IccProfile, JpegCoverLeavesForeignProfilesToTheGeneralPath) {
    EXPECT_TRUE(
        imaging::MakeJpegCover(JpegWithProfile(Profile("sRGB IEC61966-2.1"), "srgb.jpg"), 16, 12));
    EXPECT_FALSE(
        imaging::MakeJpegCover(JpegWithProfile(Profile("Display P3", true), "p3.jpg"), 16, 12));
    // A profile that cannot be read is not taken for sRGB either.
    const Bytes whole = Profile("sRGB");
    const Bytes cut(whole.begin(), whole.begin() + 140);
    EXPECT_FALSE(imaging::MakeJpegCover(JpegWithProfile(cut, "cut.jpg"), 16, 12));
}
