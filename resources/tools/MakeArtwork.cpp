// Draws the launcher's artwork: the 150 x 300 picture of the main window and the program icon
// at 16, 32, 48, 64 and 256 pixels, each an uncompressed 32-bit PNG (make-artwork.sh compresses
// them, and joins the icon's into the .ico). A small landscape in the game's colours: olive
// ground, a green path winding to the horizon, maroon trees, a sky. Deterministic: fixed shapes,
// own random numbers.
//
// Usage: MakeArtwork OUTPUT_FOLDER

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double cPi = 3.14159265358979323846;

struct TColour {
    double r = 0, g = 0, b = 0, a = 1; // 0..255 per channel, alpha 0..1
};

TColour Rgb(double r, double g, double b) {
    return {r, g, b, 1};
}

TColour Mix(const TColour& x, const TColour& y, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

TColour Scale(const TColour& c, double f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The game's colours.
const TColour cOlive = Rgb(128, 128, 0);
const TColour cGreen = Rgb(0, 128, 0);
const TColour cMaroon = Rgb(128, 0, 0);
const TColour cTrunk = Rgb(70, 45, 20);
const TColour cSkyTop = Rgb(38, 86, 168);
const TColour cSkyHorizon = Rgb(206, 224, 236);
const TColour cSun = Rgb(255, 244, 200);

// A small linear congruential generator: the same numbers on every compiler.
class TRandom {
public:
    explicit TRandom(uint32_t seed) : state(seed) {}
    double Next() { // [0, 1)
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }

private:
    uint32_t state;
};

double SmoothStep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// A tree seen from the side: trunk and a crown of three overlapping lobes, lit from the upper
// right (the sun's side). (x, y) is the foot of the trunk, size the tree's height; the trunk is
// never thinner than minTrunk on each side of its axis.
struct TTree {
    double x, y, size, minTrunk;

    bool Paint(double px, double py, TColour& out) const {
        const double s = size;
        const double crownY = y - s * 0.62;
        const double trunkHalf = std::max(s * 0.07, minTrunk);
        // Lobes: lower wide, upper narrow.
        const double lobes[3][4] = {{x, crownY + s * 0.12, s * 0.40, s * 0.30},
                                    {x, crownY - s * 0.14, s * 0.31, s * 0.27},
                                    {x, crownY - s * 0.34, s * 0.19, s * 0.18}};
        for (int i = 2; i >= 0; --i) {
            const double* l = lobes[i];
            if (InEllipse(px, py, l[0], l[1], l[2], l[3])) {
                // Light from the upper right: brighter there, darker lower left.
                const double lx = (px - l[0]) / l[2], ly = (py - l[1]) / l[3];
                const double light = 0.78 + 0.42 * std::clamp(0.6 * lx - 0.8 * ly, -1.0, 1.0);
                out = Scale(cMaroon, light);
                return true;
            }
        }
        if (std::abs(px - x) > trunkHalf || py > y || py < crownY)
            return false;
        out = px > x ? Scale(cTrunk, 1.2) : cTrunk;
        return true;
    }
};

// The main window's picture: 150 x 300, portrait.
class TLandscape {
public:
    static constexpr double cWidth = 150, cHeight = 300;
    static constexpr double cHorizon = 118;

    TLandscape() {
        // Trees on both sides of the path, from far to near, so nearer ones are drawn later.
        TRandom random(0x5EEDu);
        for (int i = 0; i < 2000 && trees.size() < 16; ++i) {
            const double depth = 0.08 + 0.80 * random.Next(); // 0 far .. 1 near
            const double y = cHorizon + depth * (cHeight - cHorizon);
            const double size = 7 + 58 * depth;
            // Clear of the path: the crown's half-width in world units plus a margin.
            const double crownWorld = 0.42 * size / (depth * cScale);
            const double side = random.Next() < 0.5 ? -1 : 1;
            const double offset = cPathHalfWidth * 1.3 + crownWorld + 1.2 * random.Next();
            const double worldX = PathCentreWorld(depth) + side * offset;
            const double x = cWidth / 2 + worldX * depth * cScale;
            if (x < 4 || x > cWidth - 4)
                continue;
            bool crowded = false;
            for (const TTree& t : trees)
                crowded = crowded || (std::abs(t.x - x) < (t.size + size) * 0.35 &&
                                      std::abs(t.y - y) < (t.size + size) * 0.45);
            if (!crowded)
                trees.push_back({x, y, size, 0.4});
        }
        std::sort(trees.begin(), trees.end(),
                  [](const TTree& a, const TTree& b) { return a.y < b.y; });
    }

    TColour Sample(double x, double y) const {
        TColour c = Ground(x, y);
        for (const TTree& t : trees)
            t.Paint(x, y, c);
        return c;
    }

private:
    static constexpr double cPathHalfWidth = 0.34; // world units
    static constexpr double cScale = 95;           // pixels per world unit at the bottom edge

    // The path's centre in world units at a depth (0 far, 1 near): it winds as it recedes.
    static double PathCentreWorld(double depth) {
        const double z = 1 / std::max(depth, 1e-3);
        return 0.55 * std::sin(z * 0.9 + 0.4) - 0.25;
    }

    TColour Sky(double x, double y) const {
        TColour c = Mix(cSkyTop, cSkyHorizon, std::pow(y / cHorizon, 1.3));
        // Sun with a soft glow, upper right.
        const double d = std::hypot(x - 112, y - 40);
        c = Mix(c, cSun, 0.55 * std::exp(-d / 22));
        if (d < 11)
            c = Mix(cSun, Rgb(255, 255, 235), 1 - d / 11);
        // Two flat clouds.
        const double clouds[2][4] = {{40, 52, 28, 6}, {95, 78, 22, 4.5}};
        for (const auto& k : clouds) {
            const double cx = (x - k[0]) / k[2], cy = (y - k[1]) / k[3];
            const double puff = 1 - (cx * cx + cy * cy);
            const double bump = 0.25 * std::sin(x * 0.45) * (cy < 0 ? 1 : 0);
            if (puff + bump > 0)
                c = Mix(c, Rgb(246, 248, 250), SmoothStep(0, 0.35, puff + bump) * 0.92);
        }
        return c;
    }

    TColour Ground(double x, double y) const {
        // Far hills: two ridges just above the horizon, hazier further away.
        const double ridgeFar =
            cHorizon - 10 - 6 * std::sin(x * 0.045 + 1.0) - 3 * std::sin(x * 0.13 + 0.3);
        const double ridgeNear =
            cHorizon - 4 - 5 * std::sin(x * 0.06 + 2.6) - 2 * std::sin(x * 0.21);
        if (y < ridgeFar)
            return Sky(x, y);
        if (y < ridgeNear)
            return Mix(Rgb(96, 122, 112), cSkyHorizon, 0.35);
        if (y < cHorizon)
            return Mix(Scale(cOlive, 0.72), cSkyHorizon, 0.25);

        const double depth = (y - cHorizon) / (cHeight - cHorizon); // 0 far .. 1 near
        const double worldX = (x - cWidth / 2) / (std::max(depth, 1e-3) * cScale);
        const double z = 1 / std::max(depth, 1e-3);
        // Haze towards the horizon, furrows across the field that close up with distance.
        const double haze = std::exp(-depth * 9) * 0.45;
        const double furrow = 0.93 + 0.07 * std::sin(z * 7.0);
        const double fromPath = std::abs(worldX - PathCentreWorld(depth));
        TColour c;
        if (fromPath < cPathHalfWidth) {
            const double edge = fromPath / cPathHalfWidth;
            c = Scale(cGreen, 1.12 - 0.22 * edge * edge);
        } else {
            // A darker verge where the path meets the field.
            const double verge = SmoothStep(cPathHalfWidth, cPathHalfWidth * 1.25, fromPath);
            c = Scale(cOlive, furrow * (0.82 + 0.18 * verge) * (0.88 + 0.2 * depth));
        }
        return Mix(c, cSkyHorizon, haze);
    }

    std::vector<TTree> trees;
};

// The icon: a rounded tile with the same landscape, simplified so it reads at 16 pixels. Its
// coordinates run 0..1 across the tile.
class TIconScene {
public:
    explicit TIconScene(int pixels) : pixels(pixels) {}

    TColour Sample(double x, double y) const {
        // Rounded square with a one-pixel dark rim so it stands out on light and dark desktops.
        const double radius = 0.18;
        const double qx = std::max(std::abs(x - 0.5) - (0.5 - radius), 0.0);
        const double qy = std::max(std::abs(y - 0.5) - (0.5 - radius), 0.0);
        const double outside = std::hypot(qx, qy) - radius; // <= 0 inside
        if (outside > 0)
            return {0, 0, 0, 0};
        const double rim = std::max(1.0 / pixels, 0.025);
        if (outside > -rim)
            return Rgb(40, 36, 10);

        const double horizon = 0.40;
        TColour c;
        if (y < horizon) {
            c = Mix(cSkyTop, cSkyHorizon, y / horizon);
            const double d = std::hypot(x - 0.25, y - 0.17);
            if (d < 0.085)
                c = cSun;
        } else {
            const double depth = (y - horizon) / (1 - horizon);
            // The path: an S from the horizon to the bottom edge, wide near, narrow far. Never
            // narrower than about a pixel and a half, so it shows at 16 pixels.
            const double centre = 0.42 + 0.10 * std::sin(depth * 4.2 - 1.0);
            const double halfWidth = std::max(0.02 + 0.17 * depth, 0.75 / pixels);
            c = std::abs(x - centre) < halfWidth ? Scale(cGreen, 1.1)
                                                 : Scale(cOlive, 0.85 + 0.25 * depth);
        }
        // One big tree on the right, a small one far off on the left.
        const TTree trees[2] = {{0.16, 0.56, 0.24, 0.6 / pixels}, {0.74, 0.89, 0.56, 0.8 / pixels}};
        for (const TTree& t : trees)
            t.Paint(x, y, c);
        return c;
    }

private:
    int pixels;
};

struct TImage {
    int width, height;
    std::vector<std::array<uint8_t, 4>> pixels; // RGBA, top row first
};

// Averages samples x samples points per pixel; colours in linear proportion, alpha-weighted.
template <typename Scene>
TImage Render(const Scene& scene, int width, int height, double unitsPerPixel, int samples) {
    TImage image{width, height, {}};
    image.pixels.resize(size_t(width) * height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = (px + (sx + 0.5) / samples) * unitsPerPixel;
                    const double y = (py + (sy + 0.5) / samples) * unitsPerPixel;
                    const TColour c = scene.Sample(x, y);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            auto& out = image.pixels[size_t(py) * width + px];
            const auto channel = [&](double v) {
                return uint8_t(std::clamp(std::lround(a > 0 ? v / a : 0), 0L, 255L));
            };
            out = {channel(r), channel(g), channel(b),
                   uint8_t(std::lround(255 * a / (samples * samples)))};
        }
    return image;
}

void Put16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}
void Put32BigEndian(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(char((v >> shift) & 0xFF));
}

uint32_t Crc32(const std::string& data, size_t from) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < data.size(); ++i)
        c = table[(c ^ uint8_t(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutChunk(std::string& png, const char* type, const std::string& body) {
    Put32BigEndian(png, uint32_t(body.size()));
    const size_t start = png.size();
    png += type;
    png += body;
    Put32BigEndian(png, Crc32(png, start));
}

// RGBA PNG; the zlib stream uses stored (uncompressed) blocks, which keeps this program free
// of a compression library. make-artwork.sh compresses every picture afterwards.
std::string EncodePng(const TImage& image) {
    std::string raw;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0'); // filter: none
        for (int x = 0; x < image.width; ++x)
            for (uint8_t v : image.pixels[size_t(y) * image.width + x])
                raw.push_back(char(v));
    }
    std::string z = "\x78\x01";
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        Put16(z, uint32_t(n));
        Put16(z, uint32_t(~n & 0xFFFF));
        z.append(raw, at, n);
        at += n;
        if (n == 0)
            break;
    }
    uint32_t s1 = 1, s2 = 0;
    for (unsigned char c : raw) {
        s1 = (s1 + c) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    Put32BigEndian(z, (s2 << 16) | s1);

    std::string header;
    Put32BigEndian(header, image.width);
    Put32BigEndian(header, image.height);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no
                                                      // interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", "");
    return png;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        const TLandscape landscape;
        const TImage artwork = Render(landscape, 150, 300, 1.0, 6);
        Write(folder / "MainArtwork.png", EncodePng(artwork));
        for (int size : {16, 32, 48, 64, 256}) {
            const TIconScene icon(size);
            Write(folder / ("icon-" + std::to_string(size) + ".png"),
                  EncodePng(Render(icon, size, size, 1.0 / size, size <= 32 ? 8 : 4)));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
