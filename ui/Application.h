#pragma once

#include "ui/Form.h"
#include "ui/Peer.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui {

enum class TModalResult { None, Ok, Cancel, Yes, No };
enum class TMsgDlgType { Information, Warning, Error, Confirmation };
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOk = 4, mbCancel = 8 };
using TMsgDlgButtons = unsigned;

// What the program tells the widget layer about itself, set at start-up before any window: the
// widget layer knows no program of its own.
struct TApplicationSettings {
    // The title of the error box.
    std::wstring Title;
    // Before the names of the window classes ("Form", "Panel", "Image"); taken when the native
    // backend first registers them.
    std::wstring WindowClassPrefix;
    // The environment variable whose value (48 to 960) forces the DPI of every window, to see
    // scaling in tests; none when empty.
    std::string DpiOverrideVariable;
};

// The program: its forms, the message loop, event dispatch with the error box, message prompts.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    TApplicationSettings Settings;

    // Constructs a form owned by the application (the first is the main form), fires OnCreate
    // through DispatchCatching (an error is shown and the form is made all the same), then creates
    // the main form's native window (hidden; later forms get theirs when first shown).
    template <class T, class... A> T& CreateForm(A&&... args) {
        auto form = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *form;
        AdoptForm(std::move(form));
        return result;
    }
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main form, runs the message loop until it closes, then destroys the forms.
    // Returns the program's exit code: the code of the quit message that ended the loop (0 when
    // closing the main form ended it, and headless).
    int Run();
    // Ends Run (closing the main form does this).
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Destroys the forms in reverse creation order, firing each OnDestroy through
    // DispatchCatching: an error is shown and the next form is destroyed all the same.
    void DestroyForms();

    // Runs fn. Only the outermost dispatch catches: EAbort silently, any other exception by
    // showing its message; nested dispatches let exceptions through to the outer handler.
    void Dispatch(const std::function<void()>& fn);
    // Runs fn and reports its exception even inside another dispatch: a window's own events
    // (create, show, destroy) never stop the window.
    void DispatchCatching(const std::function<void()>& fn);

    // Makes the dispatches inside its lifetime outermost again: a nested message loop (modal
    // window, message box) delivers the user's input as fresh events, and an exception must
    // never unwind through the window system's frames.
    class TOutermostScope {
    public:
        TOutermostScope();
        ~TOutermostScope();
        TOutermostScope(const TOutermostScope&) = delete;
        TOutermostScope& operator=(const TOutermostScope&) = delete;

    private:
        int savedDepth_;
    };

    // Replaces the standard error box (tests).
    std::function<void(const std::wstring& message)> ErrorBoxHook;
    void ShowException(const std::wstring& message);
    // The error box for the exception being handled, as an event handler's error gets it
    // (nothing for a silent abort). Only inside a catch block: the program's outermost one.
    void ShowCurrentException();

    TModalResult MessagePrompt(const std::wstring& text, TMsgDlgType type, TMsgDlgButtons buttons,
                               TModalResult defaultButton);
    // Replaces the message prompt (tests): gets everything the prompt would show.
    std::function<TModalResult(const std::wstring& text, TMsgDlgType type, TMsgDlgButtons buttons,
                               TModalResult defaultButton)>
        PromptHook;

    // The beep of a rejected key; BeepHook replaces it (tests).
    void Beep();
    std::function<void()> BeepHook;

    // Switches the native backend on or off (Win32 tests); no effect where there is none.
    // Only while no form exists. Inline, so that the program that asks for the window system
    // refers to its factory (ui/win32 on Windows) and links it: the portable ui never does.
    void UseNativeBackend(bool on) { UseBackend(on ? CreateNativeBackend() : nullptr); }
    // Installs a window system, or none (null). Only while no form exists.
    void UseBackend(std::unique_ptr<TBackend> backend);
    TBackend* Backend() const { return backend_.get(); }

private:
    void AdoptForm(std::unique_ptr<TForm> form);

    std::vector<std::unique_ptr<TForm>> forms_;
    std::unique_ptr<TBackend> backend_;
    int dispatchDepth_ = 0;
    bool terminated_ = false;
};

TApplication& Application();

} // namespace ui
