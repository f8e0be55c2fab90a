#pragma once

// What a user types into a spin field, headless: a stand-in for the native edit control behind
// the field's peer (ui/win32/SpinEditPeer_win.cpp).

#include "ui/Peer.h"
#include "ui/SpinEdit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

// The field's edit control as its native peer runs it: the edit keeps its own text, caret and
// selection, takes the characters the field accepts itself (a character replaces the selection,
// backspace removes it or the character before the caret, Ctrl+X cuts, other control characters
// change nothing), pastes and cuts, and after each change of its text reports it through the
// field's UserEdited; it hands only the characters the field rejects and Enter to UserType. A
// text set by code replaces the edit's, unless it shows that text already, and puts the caret at
// the start, as a text set in the system's edit does.
class TStandInEdit : public ui::TPeer {
public:
    // Puts a stand-in edit behind the field as its peer; the field owns it.
    static TStandInEdit& On(ui::TSpinEdit& field) {
        auto edit = std::make_unique<TStandInEdit>(field);
        TStandInEdit& made = *edit;
        field.SetPeer(std::move(edit));
        return made;
    }

    explicit TStandInEdit(ui::TSpinEdit& field) : field_(field), text_(field.Text()) {}

    void Changed(ui::TChange what) override {
        if (what != ui::TChange::Text || text_ == field_.Text())
            return;
        text_ = field_.Text();
        start_ = length_ = 0;
    }

    const std::wstring& Text() const { return text_; }

    // Selects length characters from start (the caret there when 0), within the text.
    void Select(int start, int length) {
        const int size = int(text_.size());
        start_ = std::clamp(start, 0, size);
        length_ = std::clamp(length, 0, size - start_);
    }

    void Type(wchar_t c) {
        if (!ui::TSpinEdit::AcceptsChar(c)) {
            field_.UserType(c);
            return;
        }
        if (c == L'\b') {
            if (length_ == 0 && start_ > 0) {
                --start_;
                length_ = 1;
            }
            Replace({});
        } else if (c == 24) { // Ctrl+X
            Cut();
        } else if (c >= 32) {
            Replace(std::wstring_view(&c, 1));
        }
    }
    // Any text, at the caret in place of the selection.
    void Paste(std::wstring_view text) { Replace(text); }
    void Cut() { Replace({}); }

private:
    void Replace(std::wstring_view text) {
        if (length_ == 0 && text.empty())
            return; // nothing changes: the edit reports nothing
        text_.replace(size_t(start_), size_t(length_), text);
        start_ += int(text.size());
        length_ = 0;
        field_.UserEdited(text_);
    }

    ui::TSpinEdit& field_;
    std::wstring text_;
    int start_ = 0;
    int length_ = 0;
};
