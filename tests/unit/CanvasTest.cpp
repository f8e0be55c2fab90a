// The rasteriser: GDI's extent, outline and interior rules, clipping, drawing order.
#include "ui/Canvas.h"

#include "tests/support/BitmapInspection.h"
#include "tests/support/FillRect.h"
#include "ui/Bitmap32.h"
#include "ui/Exceptions.h"
#include "ui/Image.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr ui::TColor Pen = ui::RGBColor(255, 0, 0);
constexpr ui::TColor Brush = ui::RGBColor(0, 0, 255);
constexpr ui::TColor Paper = ui::clWhite;

// The bitmap as text: 'P' pen, 'B' brush, '.' untouched.
std::vector<std::string> Picture(const ui::TBitmap32& bmp) {
    std::vector<std::string> rows;
    for (int y = 0; y < bmp.Height; ++y) {
        std::string row;
        for (int x = 0; x < bmp.Width; ++x) {
            uint32_t p = Pixel(bmp, x, y);
            // The '?' stands for any fourth colour, which no expected picture contains, so a
            // blended or wrong colour fails the comparison.
            row += p == Pen ? 'P' : p == Brush ? 'B' : p == Paper ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The picture of the test's 12 x 12 bitmap untouched but for the given rows.
std::vector<std::string> UntouchedBut(const std::vector<std::pair<int, std::string>>& rows) {
    std::vector<std::string> picture(12, std::string(12, '.'));
    for (const auto& [y, row] : rows)
        picture[size_t(y)] = row;
    return picture;
}

class Canvas : public testing::Test {
protected:
    Canvas() : bitmap(12, 12), canvas(bitmap) {
        canvas.SetPenColor(Pen);
        canvas.SetBrushColor(Brush);
    }
    // Must stay declared before canvas, which is constructed on it: members are initialised in the
    // order of their declaration.
    ui::TBitmap32 bitmap;
    ui::TCanvas canvas;
};

// The right and bottom coordinates are exclusive, so 1 to 11 covers pixels 1 to 10. The rows are
// 4, 6, 8, four times 10, 8, 6 and 4 pixels wide, 76 in all.
TEST_F(Canvas, EllipseMatchesGdi) {
    canvas.Ellipse(1, 1, 11, 11); // GDI: 76 pixels, 1..10 both ways, corners unpainted
    EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{
                                   "............",
                                   "....PPPP....",
                                   "...PBBBBP...",
                                   "..PBBBBBBP..",
                                   ".PBBBBBBBBP.",
                                   ".PBBBBBBBBP.",
                                   ".PBBBBBBBBP.",
                                   ".PBBBBBBBBP.",
                                   "..PBBBBBBP..",
                                   "...PBBBBP...",
                                   "....PPPP....",
                                   "............",
                               }));
}

TEST_F(Canvas, EllipseShapesOfOtherSizes) {
    struct TCase {
        int Width, Height;
        std::vector<std::string> Rows;
    };
    // An odd width such as 3 ends in a single pixel at the top, an even one such as 4 in two; the
    // low 7 x 4 shape keeps five.
    const TCase cases[] = {
        {3, 3, {".P.", "PBP", ".P."}},
        {4, 4, {".PP.", "PBBP", "PBBP", ".PP."}},
        {7, 4, {".PPPPP.", "PBBBBBP", "PBBBBBP", ".PPPPP."}},
        {5, 7, {"..P..", ".PBP.", "PBBBP", "PBBBP", "PBBBP", ".PBP.", "..P.."}},
        {2, 2, {"PP", "PP"}}, // two pixels or fewer: a rectangle
        {5, 1, {"PPPPP"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
        ui::TBitmap32 bmp(c.Width, c.Height);
        ui::TCanvas cv(bmp);
        cv.SetPenColor(Pen);
        cv.SetBrushColor(Brush);
        // The box is exactly the bitmap, so Rows is the whole picture and an outline drawn one
        // pixel too far out would be missing from it.
        cv.Ellipse(0, 0, c.Width, c.Height);
        EXPECT_EQ(Picture(bmp), c.Rows);
    }
}

TEST_F(Canvas, RectangleHasAOnePixelOutline) {
    // Covers columns 2 to 6 and rows 3 to 5, which leaves three interior pixels in the middle row.
    canvas.Rectangle(2, 3, 7, 6);
    EXPECT_EQ(Picture(bitmap),
              UntouchedBut({{3, "..PPPPP....."}, {4, "..PBBBP....."}, {5, "..PPPPP....."}}));
}

TEST_F(Canvas, CornersGivenInAnyOrderAreOrdered) {
    ui::TBitmap32 expected = bitmap;
    ui::TCanvas reference(expected);
    reference.SetPenColor(Pen);
    reference.SetBrushColor(Brush);
    reference.Ellipse(2, 1, 10, 11);
    // The same box as the reference's, named from its bottom right corner to its top left one.
    canvas.Ellipse(10, 11, 2, 1);
    EXPECT_EQ(Picture(bitmap), Picture(expected));
}

TEST_F(Canvas, EmptyBoxesDrawNothing) {
    canvas.Ellipse(3, 3, 3, 9);
    canvas.Rectangle(3, 3, 9, 3);
    // Right and bottom lie before left and top. The canvas's shapes would put these corners in
    // order; FillRect takes the box as empty.
    FillRect(bitmap, 5, 5, 2, 2, Brush);
    EXPECT_EQ(bitmap.Pixels, ui::TBitmap32(12, 12).Pixels);
}

// The benchmarks' plain fill (tests/support) keeps the canvas's conventions: its box without the
// right and bottom edge, in one colour.
TEST_F(Canvas, FillRectFillsTheBoxInOneColour) {
    // Columns 1 to 3 of rows 1 and 2: six pixels, with no outline.
    FillRect(bitmap, 1, 1, 4, 3, Brush);
    EXPECT_EQ(Picture(bitmap), UntouchedBut({{1, ".BBB........"}, {2, ".BBB........"}}));
}

TEST_F(Canvas, LaterShapesCoverEarlierOnes) {
    canvas.Rectangle(0, 0, 12, 12);
    canvas.SetPenColor(ui::clBlack);
    canvas.SetBrushColor(ui::clBlack);
    // Covers 4 to 7 both ways, the 4 x 4 shape tested above: its first row leaves out (4, 4), its
    // second paints (5, 5).
    canvas.Ellipse(4, 4, 8, 8);
    EXPECT_EQ(Pixel(bitmap, 5, 5), ui::clBlack);
    EXPECT_EQ(Pixel(bitmap, 4, 4), Brush) << "the ellipse's corner leaves the rectangle";
    EXPECT_EQ(Pixel(bitmap, 0, 0), Pen);
}

TEST_F(Canvas, ClipsAnyCoordinates) {
    // Outline outside the bitmap: only interior is visible.
    canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    // The width of this box does not fit in an int, so computing it as right minus left in int
    // would overflow.
    EXPECT_EQ(Picture(bitmap), std::vector<std::string>(12, std::string(12, 'B')));

    // The bitmap is all blue now, so a white interior stands out from it. The next box spans -5 to
    // 2: in row 0 that gives interior at 0 and 1, outline at 2 and the old blue at 3.
    canvas.SetBrushColor(Paper);
    canvas.Rectangle(-5, -5, 3, 3); // right and bottom outline at 2
    EXPECT_EQ(Picture(bitmap)[0].substr(0, 4), "..PB");
    EXPECT_EQ(Picture(bitmap)[2].substr(0, 4), "PPPB");

    // Shapes completely outside change nothing.
    ui::TBitmap32 before = bitmap;
    canvas.Ellipse(INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10);
    canvas.Ellipse(INT_MAX - 10, 0, INT_MAX, 10);
    canvas.Ellipse(20, 20, 40, 40);
    // Touches the bitmap without entering it: the right edge is exclusive, so the last column is
    // -1. The fill below likewise starts at 12, one past the last column.
    canvas.Rectangle(-10, 0, 0, 10);
    FillRect(bitmap, 12, 0, INT_MAX, INT_MAX, Brush);
    EXPECT_EQ(bitmap.Pixels, before.Pixels);
}

TEST_F(Canvas, EllipseCutByTheLeftEdge) {
    canvas.SetBrushColor(Brush);
    // The box spans columns -5 to 4. The top row's four pixels fall on -2 to 1, so two remain
    // visible; a full-width row ends with its outline at 4.
    canvas.Ellipse(-5, 1, 5, 11); // the right half of the 10 x 10 circle
    EXPECT_EQ(Picture(bitmap)[1].substr(0, 6), "PP....");
    EXPECT_EQ(Picture(bitmap)[5].substr(0, 6), "BBBBP.");
}

TEST_F(Canvas, HugeEllipsesAreSafeAndPlausible) {
    // Wider than the whole int range: the centre rows run from the left edge through the bitmap.
    canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(Picture(bitmap), std::vector<std::string>(12, std::string(12, 'B')));

    // A very wide, low ellipse: its left tip, then its middle.
    ui::TBitmap32 bmp(8, 5);
    ui::TCanvas cv(bmp);
    cv.SetPenColor(Pen);
    cv.SetBrushColor(Brush);
    // Row 2 is the middle of the five, where the ellipse reaches its full width and so touches
    // column 0.
    cv.Ellipse(0, 0, 1000000, 5);
    EXPECT_EQ(Pixel(bmp, 0, 2), Pen) << "the left tip";
    EXPECT_EQ(Pixel(bmp, 0, 0), Paper) << "the corner";
    // Centred on x = 0, so the eight visible columns are practically its middle: flat outline
    // above and below, interior between. It repaints all 40 pixels, so nothing of the first
    // ellipse is left to disturb the comparison.
    cv.Ellipse(-1000000, 0, 1000000, 5);
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"PPPPPPPP", "BBBBBBBB", "BBBBBBBB",
                                                      "BBBBBBBB", "PPPPPPPP"}));
}

TEST(Bitmap32, PixelOutsideIsARangeError) {
    ui::TBitmap32 bmp(2, 2);
    // An x equal to the width is already outside, as is any negative coordinate.
    EXPECT_THROW(Pixel(bmp, 2, 0), ui::ERangeError);
    EXPECT_THROW(Pixel(bmp, 0, -1), ui::ERangeError);
    ui::TBitmap32 empty;
    ui::TCanvas cv(empty);
    cv.Ellipse(0, 0, 10, 10); // nothing to draw on
    EXPECT_TRUE(empty.Empty());
}

TEST(Bitmap32, SavesA24BitBmp) {
    ui::TBitmap32 bmp(3, 2, 0);
    // Pixels run row by row from the top, so in a bitmap 3 wide index 5 is column 2 of row 1.
    bmp.Pixels[0] = ui::RGBColor(1, 2, 3);    // top left
    bmp.Pixels[5] = ui::RGBColor(10, 20, 30); // bottom right
    auto file = std::filesystem::temp_directory_path() / "velmora_ui_test.bmp";
    ASSERT_TRUE(SaveBmp(bmp, file));
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Closed before the removal because Windows does not delete a file that is still open here.
    in.close();
    std::filesystem::remove(file);
    // 54 bytes of headers, then two rows of 3 x 3 = 9 bytes, each padded to 12 because BMP rows
    // end on a multiple of four.
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[28], 24); // bits per pixel
    // Rows are stored bottom-up, blue first: the bottom row starts at 54.
    EXPECT_EQ(bytes[54 + 6], 30);
    // The third pixel of a row starts at byte 6 with its blue, so its red is at 8.
    EXPECT_EQ(bytes[54 + 8], 10);
    // The top row follows the padded bottom one, at 12; its first pixel has blue there and red at
    // 14.
    EXPECT_EQ(bytes[54 + 12], 3);
    EXPECT_EQ(bytes[54 + 14], 1);
}

TEST(Image, CanvasMakesAWhiteBitmapOfTheControlsSize) {
    ui::TImage image(nullptr, "image");
    image.SetBounds({0, 0, 30, 20});
    EXPECT_TRUE(image.Picture().Empty());
    // The first call of Canvas makes the bitmap. Only the top left pixel is drawn on, so the
    // opposite corner still shows the initial white.
    image.Canvas().Rectangle(0, 0, 1, 1);
    EXPECT_EQ(image.Picture().Width, 30);
    EXPECT_EQ(image.Picture().Height, 20);
    EXPECT_EQ(Pixel(image.Picture(), 29, 19), ui::clWhite);
    // Resizing the control does not resize a picture it already has; only after Clear does the
    // next Canvas call use the new size.
    image.SetBounds({0, 0, 40, 25});
    image.Canvas(); // not empty: the picture stays
    EXPECT_EQ(image.Picture().Width, 30);
    image.Clear();
    EXPECT_TRUE(image.Picture().Empty());
    image.Canvas();
    EXPECT_EQ(image.Picture().Width, 40);
    EXPECT_EQ(Pixel(image.Picture(), 0, 0), ui::clWhite) << "a fresh picture";
}

} // namespace
