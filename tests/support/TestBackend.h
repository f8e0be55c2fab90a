#pragma once

// The window system the tests and benchmarks put in the application in place of the native one
// (ui::TApplication::SetBackend): headless, or the native one with the error box, the prompts
// and the beep answered by the test where it wants them.

#include "platform/Utf8.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Peer.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// Headless, no window is made (the forms keep their state and fire their events without one),
// the message loop returns at once and there is no artwork; or, made with the native backend,
// the windows, loops, screen and artwork are real. The error box, the prompts and the beep go to
// the test's handlers when it sets them; else to the native backend, and headless an error goes
// to stderr, a prompt is answered Cancel (as if closed) and a beep is nothing.
class TTestBackend : public ui::TBackend {
public:
    TTestBackend() = default;
    explicit TTestBackend(std::unique_ptr<ui::TBackend> native) : native_(std::move(native)) {}

    // This platform's window system behind the test's handlers (headless where there is none).
    static std::unique_ptr<TTestBackend> Native() {
        return std::make_unique<TTestBackend>(ui::CreateNativeBackend());
    }

    std::function<void(const std::wstring& text)> OnError;
    std::function<ui::TModalResult(const std::wstring& text, ui::TMsgDlgType type,
                                   ui::TMsgDlgButtons buttons, ui::TModalResult defaultButton)>
        OnPrompt;
    std::function<void()> OnBeep;

    // The primary screen's size headless, in physical pixels.
    int ScreenWidth = 1920;
    int ScreenHeight = 1080;
    // How often the application asked the message loop to end.
    int Quits = 0;

    std::unique_ptr<ui::TFormPeer> CreateFormPeer(ui::TForm& form) override {
        return native_ ? native_->CreateFormPeer(form) : nullptr;
    }
    int NewWindowDpi(const ui::TForm& form) override {
        return native_ ? native_->NewWindowDpi(form) : form.Dpi();
    }
    int RunMessageLoop() override { return native_ ? native_->RunMessageLoop() : 0; }
    void Quit() override {
        ++Quits;
        if (native_)
            native_->Quit();
    }
    void ShowError(const std::wstring& text, const std::wstring& title) override {
        if (OnError)
            OnError(text);
        else if (native_)
            native_->ShowError(text, title);
        else
            std::fputs((platform::ToUtf8(text) + "\n").c_str(), stderr);
    }
    ui::TModalResult Prompt(const std::wstring& text, ui::TMsgDlgType type, unsigned buttons,
                            ui::TModalResult defaultButton) override {
        if (OnPrompt)
            return OnPrompt(text, type, buttons, defaultButton);
        if (native_)
            return native_->Prompt(text, type, buttons, defaultButton);
        return ui::TModalResult::Cancel;
    }
    void Beep() override {
        if (OnBeep)
            OnBeep();
        else if (native_)
            native_->Beep();
    }
    std::pair<int, int> ScreenSize() override {
        return native_ ? native_->ScreenSize() : std::pair{ScreenWidth, ScreenHeight};
    }
    bool LoadArtwork(std::string_view name, ui::TBitmap32& picture) override {
        return native_ && native_->LoadArtwork(name, picture);
    }

private:
    std::unique_ptr<ui::TBackend> native_;
};

// Puts a test backend in the application for its lifetime (a headless one unless given
// another), then the backend before it back. The forms still open when it goes are destroyed
// first, their destroy handlers included: the window system changes only while no form exists.
class TScopedTestBackend {
public:
    explicit TScopedTestBackend(
        std::unique_ptr<TTestBackend> backend = std::make_unique<TTestBackend>())
        : backend_(*backend), previous_(ui::Application().SetBackend(std::move(backend))) {}
    ~TScopedTestBackend() {
        ui::Application().DestroyForms();
        ui::Application().SetBackend(std::move(previous_));
    }
    TScopedTestBackend(const TScopedTestBackend&) = delete;
    TScopedTestBackend& operator=(const TScopedTestBackend&) = delete;

    TTestBackend& operator*() const { return backend_; }
    TTestBackend* operator->() const { return &backend_; }

private:
    TTestBackend& backend_;
    std::unique_ptr<ui::TBackend> previous_;
};
