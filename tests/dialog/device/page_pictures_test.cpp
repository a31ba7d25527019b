// Page pictures as a printer may send them: sized by their header before
// anything is decoded, refused when they declare more than 64 million
// pixels or the decoder finds them damaged, and decoded without a word on
// the standard error (nor from the SNMP library on a bad reply).
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "child-run.h"
#include "host-http-private.h"
#include "stand-in-printer.h"

using namespace stand_in;

namespace {

using Bytes = std::vector<unsigned char>;

// Encodes a width x height image in memory in the given format and returns its bytes. Each pixel
// gets red from x * 7 and green from y * 5, both wrapping modulo 256. The EXPECT records a failure
// if the format cannot be saved.
Bytes Saved(wxBitmapType type, int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 7), static_cast<unsigned char>(y * 5), 90);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Writes the low size bytes of value, most significant first. For example, 26000 (0x6590) with
// size 2 gives 0x65, 0x90. The caller must keep at + size within b.
void PutBig(Bytes& b, size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        b[at + i] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
}

// Same as PutBig, least significant byte first, so 26000 with size 2 gives 0x90, 0x65.
void PutLittle(Bytes& b, size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        b[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t Crc32(const unsigned char* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones only when the low bit is set, so the polynomial is XORed in
        // just then, without a branch. This is the bitwise form of the CRC-32 that PNG chunks
        // carry.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The pictures below declare width x height in a header that is otherwise
// sound (the PNG's header checksum fits), over the pixels of a small one.
Bytes PngDeclaring(uint32_t width, uint32_t height)
{
    Bytes b = Saved(wxBITMAP_TYPE_PNG, 16, 16);
    // After the 8-byte signature, the IHDR length and its type, width and height are the chunk's
    // first two big-endian words. Its CRC at 29 covers the type and 13 data bytes: 17 bytes from
    // offset 12.
    PutBig(b, 16, width, 4);
    PutBig(b, 20, height, 4);
    PutBig(b, 29, Crc32(&b[12], 17), 4);
    return b;
}

Bytes JpegDeclaring(uint32_t width, uint32_t height)
{
    Bytes b = Saved(wxBITMAP_TYPE_JPEG, 16, 16);
    // Finds the baseline frame marker 0xFF 0xC0. Past the marker, a 2-byte length and a 1-byte
    // precision, height sits at +5 and width at +7, each 16 bits, so values above 65535 keep only
    // their low 16 bits. i + 9 < size keeps the width's bytes inside the buffer.
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xC0) {
            PutBig(b, i + 5, height, 2);
            PutBig(b, i + 7, width, 2);
            return b;
        }
    ADD_FAILURE() << "no frame header";
    return b;
}

Bytes TiffDeclaring(uint32_t width, uint32_t height)
{
    Bytes b = Saved(wxBITMAP_TYPE_TIFF, 16, 16);
    EXPECT_EQ(b[0], 'I');
    // Only little-endian ('I') files are handled. Bytes 4 to 7 give the first directory's offset,
    // and its 2-byte entry count is followed by 12-byte entries.
    const size_t directory = b[4] | b[5] << 8 | b[6] << 16 | static_cast<size_t>(b[7]) << 24;
    const size_t entries = b[directory] | b[directory + 1] << 8;
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + 12 * i;
        const unsigned tag = b[entry] | b[entry + 1] << 8;
        const unsigned type = b[entry + 2] | b[entry + 3] << 8;
        // Tags 256 and 257 hold width and height. The value is written at entry + 8 in 2 bytes
        // when the entry's type is 3, otherwise in 4.
        if (tag == 256 || tag == 257)
            PutLittle(b, entry + 8, tag == 256 ? width : height, type == 3 ? 2 : 4);
    }
    return b;
}

Bytes BmpDeclaring(uint32_t width, uint32_t height)
{
    Bytes b = Saved(wxBITMAP_TYPE_BMP, 16, 16);
    // After the 14-byte file header, the info header holds width at 18 and height at 22 as
    // little-endian 32-bit values.
    PutLittle(b, 18, width, 4);
    PutLittle(b, 22, height, 4);
    return b;
}

TEST(PagePictures, TheDeclaredSizeIsReadFromEachHeader)
{
    struct Case {
        const char* name;
        Bytes (*make)(uint32_t, uint32_t);
    } cases[] = {{"PNG", PngDeclaring}, {"JPEG", JpegDeclaring}, {"TIFF", TiffDeclaring}, {"BMP", BmpDeclaring}};
    for (const Case& c : cases) {
        uint64_t width = 0, height = 0;
        ASSERT_TRUE(DeclaredPictureSize(c.make(26000, 26000), &width, &height)) << c.name;
        EXPECT_EQ(width, 26000u) << c.name;
        EXPECT_EQ(height, 26000u) << c.name;
        // 8000 x 8001 is 64,008,000 pixels, just over 64 million, while neither side is large.
        ASSERT_TRUE(DeclaredPictureSize(c.make(8000, 8001), &width, &height)) << c.name;
        EXPECT_EQ(width * height, 64008000u) << c.name;
    }
    uint64_t width = 0, height = 0;
    // An empty buffer, a GIF header and a JPEG start with no frame header must all give false.
    for (const Bytes& other : {Bytes{}, Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, Bytes{0xFF, 0xD8, 0xFF}})
        EXPECT_FALSE(DeclaredPictureSize(other, &width, &height));
}

TEST(PagePictures, PicturesDeclaringMoreThan64MegapixelsAreRefusedAtOnce)
{
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"PNG 26000 x 26000", PngDeclaring(26000, 26000)},
        {"JPEG 26000 x 26000", JpegDeclaring(26000, 26000)},
        {"TIFF 26000 x 26000", TiffDeclaring(26000, 26000)},
        {"BMP 26000 x 26000", BmpDeclaring(26000, 26000)},
        {"PNG 8000 x 8001", PngDeclaring(8000, 8001)},
        {"JPEG 65535 x 1025", JpegDeclaring(65535, 1025)},
        {"PNG 0 x 16", PngDeclaring(0, 16)},
    };
    // JPEG 65535 x 1025 is 67,173,375 pixels, over the bound with both sides within 16 bits. PNG 0
    // x 16 declares no pixels at all and must be refused too.
    for (const Case& c : cases) {
        // In a child: a decoder that takes the header's word allocates
        // gigabytes, which stops the child rather than the machine.
        const ChildOutcome outcome = RunInChild(
            [&] {
                wxImage image;
                return !DecodePicture(c.bytes, image) && !image.IsOk();
            },
            std::chrono::seconds(30), 300 * 1024);
        // With 30 s and 300 MiB as the child's limits, the 5 s check is the real time bound, and
        // grew shows a decoder that allocated from the header.
        EXPECT_FALSE(outcome.grew) << c.name;
        EXPECT_TRUE(outcome.ended && outcome.passed) << c.name;
        EXPECT_LT(outcome.seconds, 5.0) << c.name;
    }
}

TEST(PagePictures, ACallersTighterBoundRefusesLargerPicturesAndNeverWidensTheDecodersOwn)
{
    const struct {
        wxBitmapType type;
        uint64_t bound;
        bool decoded;
    } cases[] = {
        {wxBITMAP_TYPE_PNG, 200 * 120, true},   {wxBITMAP_TYPE_PNG, 200 * 120 - 1, false},
        {wxBITMAP_TYPE_JPEG, 200 * 120, true},  {wxBITMAP_TYPE_JPEG, 200 * 120 - 1, false},
        {wxBITMAP_TYPE_BMP, 200 * 120 - 1, false},
    };
    // 200 x 120 is 24,000 pixels. A bound of exactly that decodes PNG and JPEG, and one less
    // refuses them. BMP is checked only for refusal.
    for (const auto& c : cases) {
        wxImage image;
        EXPECT_EQ(DecodePicture(Saved(c.type, 200, 120), image, c.bound), c.decoded) << c.type << " " << c.bound;
        EXPECT_EQ(image.IsOk(), c.decoded) << c.type << " " << c.bound;
    }
    wxImage image;
    // Even UINT64_MAX as the caller's bound refuses 64,008,000 pixels: the caller's bound only
    // narrows the decoder's own.
    EXPECT_FALSE(DecodePicture(PngDeclaring(8000, 8001), image, UINT64_MAX));
}

TEST(PagePictures, DamagedOrCutShortPicturesAreRefused)
{
    const Bytes jpeg = Saved(wxBITMAP_TYPE_JPEG, 200, 120);
    const Bytes png = Saved(wxBITMAP_TYPE_PNG, 200, 120);
    wxImage image;
    // The whole pictures must decode first, so the cut ones below are refused for being cut, not
    // for their format.
    ASSERT_TRUE(DecodePicture(jpeg, image));
    EXPECT_EQ(image.GetSize(), wxSize(200, 120));
    ASSERT_TRUE(DecodePicture(png, image));
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"JPEG cut in half", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"JPEG without its end marker", Bytes(jpeg.begin(), jpeg.end() - 2)},
        {"JPEG header only", Bytes(jpeg.begin(), jpeg.begin() + 700)},
        {"PNG cut in half", Bytes(png.begin(), png.begin() + png.size() / 2)},
        {"JPEG 26000 x 26000 over 16 x 16 data", JpegDeclaring(26000, 26000)},
    };
    // Each variant must give false. The JPEG declaring 26000 x 26000 is 676,000,000 pixels, over
    // the bound whatever its data holds.
    for (const Case& c : cases) {
        wxImage refused;
        EXPECT_FALSE(DecodePicture(c.bytes, refused)) << c.name;
    }
}

// Everything written to the standard error while it runs.
template <typename Run>
std::string StandardErrorOf(Run run)
{
    // Flushing before the swap keeps earlier buffered output out of the capture. Flushing after
    // run puts run's output in the file before descriptor 2 is restored.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    // The original descriptor 2 is duplicated so it can be put back. Every write to descriptor 2
    // meanwhile, from any code in the process, lands in the temporary file.
    const int saved = dup(2);
    dup2(fileno(capture), 2);
    run();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string written;
    // The file is read from its start once descriptor 2 points back at the original.
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;)
        written += static_cast<char>(c);
    std::fclose(capture);
    return written;
}

// An agent that answers every get with the object asked for and a value of
// a type SNMP does not have.
class BadTypeAgent {
public:
    BadTypeAgent()
    {
        // The socket is bound on loopback with port 0 so the system picks a free port, and
        // getsockname reads that port back. The thread starts last, once socket_ and port_ are
        // set.
        socket_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~BadTypeAgent()
    {
        // stop_ is set before the join. Serve sees it within one 50 ms poll timeout, so
        // destruction waits about that long at most, plus one reply.
        stop_ = true;
        thread_.join();
        close(socket_);
    }
    uint16_t Port() const { return port_; }
    int Answered() const { return answered_; }

private:
    void Serve()
    {
        while (!stop_) {
            pollfd entry{socket_, POLLIN, 0};
            // The 50 ms timeout lets the stop flag be rechecked even when no request comes.
            if (poll(&entry, 1, 50) <= 0)
                continue;
            unsigned char message[1500];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            // A failed receive returns -1, and the size < 16 test turns it away too, along with
            // messages too short to read byte 13 and the last two bytes.
            const ssize_t size =
                recvfrom(socket_, message, sizeof message, 0, reinterpret_cast<sockaddr*>(&from), &length);
            // Version 1, "public", then the request: its tag becomes a
            // response's and the null value of its one binding a type 0x4F.
            if (size < 16 || message[13] != 0xA0 || message[size - 2] != 0x05 || message[size - 1] != 0x00)
                continue;
            // The reply reuses the request's bytes, so its request id and name match. Each change
            // replaces one byte with one byte, so no length field needs updating.
            message[13] = 0xA2;
            message[size - 2] = 0x4F;
            sendto(socket_, message, static_cast<size_t>(size), 0, reinterpret_cast<sockaddr*>(&from), length);
            ++answered_;
        }
    }

    int socket_ = -1;
    uint16_t port_ = 0;
    // stop_ and answered_ are atomic because the test thread and Serve share them.
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

TEST(Quiet, ABadReplyAndADamagedPictureWriteNothingToStandardError)
{
    const Bytes jpeg = Saved(wxBITMAP_TYPE_JPEG, 200, 120);
    const Bytes cut(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
    BadTypeAgent agent;
    HostManager::ResetHostCacheForTesting();
    HostManager::SetPortsForTesting(agent.Port(), 0);
    long value = 0;
    // read starts true, so EXPECT_FALSE holds only if the SNMP call ran and returned false.
    bool read = true;
    wxImage image;
    const std::string written = StandardErrorOf([&] {
        // The decode result is ignored: only what it writes to descriptor 2 matters here. cut is
        // the first half of the JPEG.
        DecodePicture(cut, image);
        read = HostManager::SnmpGetInt("127.0.0.1", "1.3.6.1.4.1.47211.1.1.1.5.6.1.0", &value);
    });
    // The ports go back to 0, 0 and the cache is cleared, so nothing from the agent reaches later
    // tests.
    HostManager::SetPortsForTesting(0, 0);
    HostManager::ResetHostCacheForTesting();
    EXPECT_FALSE(read);
    // At least one answer must have gone out, so the empty capture comes from a bad reply being
    // handled, not from a request left unanswered.
    EXPECT_GT(agent.Answered(), 0);
    EXPECT_EQ(written, "");
}

}  // namespace
