// Both windows in every language at 100, 150 and 200 %: each text fits its control in the font
// the control shows it in, no two controls of a container overlap, every control is inside its
// container, and every character of every translation has a glyph in the language's font.

#include "tests/support/NativeLauncher.h"
#include "tests/support/ShownIn.h"
#include "translation/Translation.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Label.h"
#include "ui/Panel.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The font a window draws its text in.
HFONT FontOf(HWND hwnd) {
    return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
}

SIZE Extent(HWND hwnd, const std::wstring& text) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, FontOf(hwnd));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size;
}

// The characters of text that the font has no glyph for.
std::wstring MissingGlyphs(HFONT font, const std::wstring& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), int(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    DeleteDC(dc);
    std::wstring missing;
    for (size_t i = 0; i < text.size(); ++i)
        if (glyphs[i] == 0xFFFF)
            missing += text[i];
    return missing;
}

// What a control needs beside its text, at least: a button's edges, a check box's box and gap.
int Chrome(const ui::TControl& control, int dpi) {
    if (dynamic_cast<const ui::TButton*>(&control))
        return MulDiv(4, dpi, 96);
    if (dynamic_cast<const ui::TCheckBox*>(&control))
        return MulDiv(16, dpi, 96);
    return 0;
}

bool Overlap(const ui::TBounds& a, const ui::TBounds& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

// Every text of the container's controls, and the controls themselves, as the checks above say.
void CheckContainer(const ui::TControl& container, int dpi) {
    const ui::TBounds& area = container.PhysicalBounds();
    const std::vector<ui::TControl*>& children = container.Controls();
    for (size_t i = 0; i < children.size(); ++i) {
        const ui::TControl& c = *children[i];
        SCOPED_TRACE(c.Name());
        const ui::TBounds& b = c.PhysicalBounds();
        EXPECT_TRUE(b.Left >= 0 && b.Top >= 0 && b.Left + b.Width <= area.Width &&
                    b.Top + b.Height <= area.Height)
            << "outside its container: " << b.Left << "," << b.Top << " " << b.Width << "x"
            << b.Height << " in " << area.Width << "x" << area.Height;
        for (size_t j = i + 1; j < children.size(); ++j)
            EXPECT_FALSE(Overlap(b, children[j]->PhysicalBounds()))
                << "over " << children[j]->Name();
        if (auto* captioned = dynamic_cast<const ui::TCaptionedControl*>(&c)) {
            HWND hwnd = NativeHandle(c);
            RECT client{};
            GetClientRect(hwnd, &client);
            const SIZE text = Extent(hwnd, captioned->Caption());
            EXPECT_LE(text.cx + Chrome(c, dpi), client.right) << "cut: " << text.cx;
            EXPECT_LE(text.cy, client.bottom);
            EXPECT_EQ(MissingGlyphs(FontOf(hwnd), captioned->Caption()), L"");
        }
        if (!c.Controls().empty())
            CheckContainer(c, dpi);
    }
}

TEST(TranslatedWindowsWin32, EveryTextFitsInEveryLanguageAtEveryDpi) {
    for (const std::string& language : EveryLanguage()) {
        for (int dpi : {96, 144, 192}) {
            TShownIn shown(language, dpi);
            TNativeLauncher launcher;
            TMainForm& form = *launcher.main;
            form.Show();
            CheckContainer(form, dpi);
            // The window grows only as far as its texts need: English as designed, a wider
            // window keeps the designed right margin beyond its farthest control.
            int farthest = 0;
            for (const ui::TControl* c : form.Controls())
                farthest = std::max(farthest, c->PhysicalBounds().Left + c->PhysicalBounds().Width);
            if (language.empty()) {
                EXPECT_EQ(form.ClientWidth(), MulDiv(559, dpi, 96));
            } else if (form.ClientWidth() > MulDiv(559, dpi, 96)) {
                EXPECT_EQ(form.ClientWidth() - farthest, MulDiv(10, dpi, 96));
            }

            bool checked = false;
            TLoopTimer inPreview([&] {
                HWND window = NativeHandle(*launcher.preview);
                if (checked || !window || !IsWindowVisible(window))
                    return;
                checked = true;
                CheckContainer(*launcher.preview, dpi);
                launcher.preview->Close();
            });
            form.MapPreviewBtn.Click();
            EXPECT_TRUE(checked);
        }
    }
}

// Every translated text, the messages included, in the font each language's window texts use.
TEST(TranslatedWindowsWin32, EveryCharacterOfEveryTranslationHasAGlyph) {
    for (const std::string& code : translation::LanguageCodes()) {
        TShownIn shown(code, 96);
        const translation::TLanguageData* language = translation::SelectedLanguage();
        ASSERT_NE(language, nullptr);
        TNativeLauncher launcher;
        HFONT font = FontOf(NativeHandle(launcher.main->Label1));
        for (size_t i = 0; i < language->Count; ++i) {
            const std::wstring text = translation::WideText(language->Entries[i].English);
            EXPECT_EQ(MissingGlyphs(font, text), L"") << language->Entries[i].English;
        }
    }
}

} // namespace
