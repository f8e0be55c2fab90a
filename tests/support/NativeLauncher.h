#pragma once

// The launcher's main window and map preview made natively as the program's entry makes them,
// on a recording core library, recorded system services and a fixed list of display modes: for
// tests of what a player sees and does in the real windows (Windows only).

#include "launcher/VelmoraLauncherMain.h"
#include "mapgen/VelmoraLauncherMapGen.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/RecordingCore.h"
#include "tests/support/TestBackend.h"
#include "ui/Application.h"
#include "ui/win32/Win32Peer.h"

#include <functional>
#include <utility>
#include <windows.h>

// The native window of a control or a form, or null before it has one.
inline HWND NativeHandle(const ui::TControl& control) {
    if (auto* peer = dynamic_cast<ui::win32::TControlPeerWin*>(control.Peer()))
        return peer->Handle();
    if (auto* container = dynamic_cast<ui::win32::TNativeContainer*>(control.Peer()))
        return container->Handle();
    return nullptr;
}

// The two windows on the native backend; the main window's handle exists (hidden), the
// preview's is made when it is first shown. Rejected keys, prompts and error boxes are real
// unless a test sets the backend's handlers (backend->OnBeep, OnPrompt, OnError).
class TNativeLauncher {
public:
    TScopedTestBackend backend{TTestBackend::Native()};
    TRecordingCore core;
    TFakeServices services;
    TFakeDisplayAdapter adapter;
    TMainForm* main = nullptr;
    mapgen::TMapGenForm* preview = nullptr;

    TNativeLauncher() {
        adapter.modes[cFakePrimaryDisplay] = {{800, 600, 32}, {1024, 768, 32}, {1280, 720, 32}};
        ui::TApplication& app = ui::Application();
        // As the program's entry sets them: the error box's title and the DPI override.
        app.Settings.Title = L"VelmoraLauncher";
        app.Settings.DpiOverrideVariable = "VELMORA_DPI";
        main = &app.CreateForm<TMainForm>(&adapter);
        preview = &app.CreateForm<mapgen::TMapGenForm>(main->PreviewLink());
        main->MapGenForm = preview;
    }
    ~TNativeLauncher() {
        ui::TApplication& app = ui::Application();
        app.DestroyForms(); // the main window's destroy handler still talks to the core
        app.Settings.Title.clear();
        app.Settings.DpiOverrideVariable.clear();
    }
    TNativeLauncher(const TNativeLauncher&) = delete;
    TNativeLauncher& operator=(const TNativeLauncher&) = delete;
};

// A thread timer calling tick at each tick of this thread's message loops (whichever loop runs:
// the main one, a modal window's, a message box's) while it exists. A timer message comes only
// when no posted message or input is waiting, so a tick sees what was posted before it handled.
// A tick that itself runs a message loop is not entered again from inside it.
class TLoopTimer {
public:
    explicit TLoopTimer(std::function<void()> tick)
        : id_(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Tick)) {
        Current() = std::move(tick);
    }
    ~TLoopTimer() {
        KillTimer(nullptr, id_);
        Current() = nullptr;
    }
    TLoopTimer(const TLoopTimer&) = delete;
    TLoopTimer& operator=(const TLoopTimer&) = delete;

private:
    static std::function<void()>& Current() {
        static std::function<void()> tick;
        return tick;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        static bool inside = false;
        if (inside || !Current())
            return;
        inside = true;
        std::function<void()> tick = Current(); // the tick may replace itself
        tick();
        inside = false;
    }
    UINT_PTR id_;
};

// Opens the map preview over the shown main window with its button, runs inside with the
// preview's window once it is visible (from inside the preview's modal loop), then closes it;
// false when the preview did not show.
inline bool WithPreviewShown(TNativeLauncher& launcher, const std::function<void(HWND)>& inside) {
    bool done = false;
    TLoopTimer tick([&] {
        HWND window = NativeHandle(*launcher.preview);
        if (done || !window || !IsWindowVisible(window))
            return;
        done = true;
        inside(window);
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    launcher.main->MapPreviewBtn.Click();
    return done;
}
