// Text to and from the core library goes through the system's ANSI code page (the library is
// 8-bit): non-ASCII text survives the round trip in the code page the system really uses.

#include "corelib/VelmoraDLL_Import.h"
#include "tests/support/CoreText.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace {

// The text as each code page encodes it, and what a character the page lacks becomes.
struct TCodePage {
    UINT CodePage;
    std::string Dessert;    // L"Crème brûlée"
    std::string Unmappable; // L"\x4E2D" (a CJK ideograph)
};

const TCodePage cCodePages[] = {
    {1252, "Cr\xE8me br\xFBl\xE9\xE9", "?"},                             // Western European
    {65001, "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\xC3\xA9", "\xE4\xB8\xAD"}, // UTF-8
};

TEST(CoreTextWin32, NonAsciiTextRoundTripsThroughTheAnsiCodePage) {
    const UINT acp = GetACP();
    const TCodePage* page = nullptr;
    for (const TCodePage& p : cCodePages)
        if (p.CodePage == acp)
            page = &p;
    if (!page)
        GTEST_SKIP() << "no expectation for the ANSI code page " << acp;
    SCOPED_TRACE(testing::Message() << "code page " << acp);

    const std::wstring dessert = L"Cr\xE8me br\xFBl\xE9\xE9";
    EXPECT_EQ(ToCoreText(dessert), page->Dessert);
    EXPECT_EQ(corelib::FromCoreText(page->Dessert), dessert);
    EXPECT_EQ(ToCoreText(L"x\x4E2Dy"), "x" + page->Unmappable + "y")
        << "a character the page lacks keeps its place";
}

} // namespace
