#include "ui/Application.h"

#include "platform/Utf8.h"
#include "ui/Exceptions.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace ui {

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // Forms still alive at exit go without events, windows first.
    while (!forms_.empty()) {
        forms_.back()->DestroyPeers();
        forms_.pop_back();
    }
}

void TApplication::UseBackend(std::unique_ptr<TBackend> backend) {
    if (!forms_.empty())
        throw std::logic_error("The window system can only change while no form exists");
    backend_ = std::move(backend);
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    TForm& adopted = *form;
    if (forms_.empty())
        terminated_ = false; // a new main form: a new run
    forms_.push_back(std::move(form));
    DispatchCatching(adopted.OnCreate);
    // The main window is made once its creation handler has filled it in, so that every window
    // is made with its final text, items and state instead of being made and then changed; a
    // later window's native window is made when it is first shown: a window that stays hidden
    // costs the start-up nothing.
    if (backend_ && MainForm() == &adopted)
        adopted.CreateHandle();
}

int TApplication::Run() {
    terminated_ = false;
    if (TForm* main = MainForm())
        main->Show();
    int exitCode = 0;
    if (backend_ && !terminated_)
        exitCode = backend_->RunMessageLoop();
    DestroyForms();
    return exitCode;
}

void TApplication::Terminate() {
    terminated_ = true;
    if (backend_)
        backend_->Quit();
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        TForm* form = forms_.back().get();
        DispatchCatching(form->OnDestroy);
        form->DestroyPeers();
        forms_.pop_back();
    }
}

void TApplication::Dispatch(const std::function<void()>& fn) {
    if (!fn)
        return;
    if (dispatchDepth_ > 0) {
        fn(); // an event fired by code inside a handler: its exception goes to that handler
        return;
    }
    DispatchCatching(fn);
}

void TApplication::DispatchCatching(const std::function<void()>& fn) {
    if (!fn)
        return;
    std::optional<std::wstring> message;
    ++dispatchDepth_;
    try {
        fn();
    } catch (...) {
        message = CurrentErrorMessage();
    }
    --dispatchDepth_;
    // Shown after leaving the handler: the error box runs its own message loop.
    if (message)
        ShowException(*message);
}

TApplication::TOutermostScope::TOutermostScope() : savedDepth_(Application().dispatchDepth_) {
    Application().dispatchDepth_ = 0;
}

TApplication::TOutermostScope::~TOutermostScope() {
    Application().dispatchDepth_ = savedDepth_;
}

void TApplication::ShowCurrentException() {
    if (std::optional<std::wstring> message = CurrentErrorMessage())
        ShowException(*message);
}

void TApplication::ShowException(const std::wstring& message) {
    if (ErrorBoxHook) {
        ErrorBoxHook(message);
    } else if (backend_) {
        TOutermostScope scope;
        backend_->ShowError(message, Settings.Title);
    } else {
        std::fputs((platform::ToUtf8(message) + "\n").c_str(), stderr);
    }
}

TModalResult TApplication::MessagePrompt(const std::wstring& text, TMsgDlgType type,
                                         TMsgDlgButtons buttons, TModalResult defaultButton) {
    if (PromptHook)
        return PromptHook(text, type, buttons, defaultButton);
    if (backend_) {
        TOutermostScope scope;
        return backend_->Prompt(text, type, buttons, defaultButton);
    }
    return TModalResult::Cancel; // headless, nobody answers: as if the prompt were closed
}

void TApplication::Beep() {
    if (BeepHook)
        BeepHook();
    else if (backend_)
        backend_->Beep();
}

TApplication& Application() {
    static TApplication application;
    return application;
}

} // namespace ui
