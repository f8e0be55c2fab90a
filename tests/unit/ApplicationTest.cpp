// Event dispatch (only the outermost handler catches), form ownership and ending.
#include "ui/Application.h"

#include "tests/support/TestBackend.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Exceptions.h"
#include "ui/Form.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The backend's OnError turns each message the application would show into an entry of errors, so
// a test can check what was reported and how often. The fixture shares its name with the function
// ui::Application, so calls must stay qualified: inside the tests a bare Application would name
// this class.
class Application : public testing::Test {
protected:
    void SetUp() override {
        backend->OnError = [this](const std::wstring& m) { errors.push_back(m); };
    }
    // Forms belong to the application, not to the test, and would otherwise be left for the next
    // one. This runs before the fixture's members are destroyed, so the backend is still there.
    // Tests that already destroyed their forms simply call it a second time.
    void TearDown() override { ui::Application().DestroyForms(); }
    TScopedTestBackend backend;
    std::vector<std::wstring> errors;
};

TEST_F(Application, OutermostDispatchShowsTheMessage) {
    ui::Application().Dispatch([] { throw std::runtime_error("Velmora.exe is missing."); });
    ui::Application().Dispatch([] {
        // Split because a hex escape takes every hex digit that follows: joined, the last byte and
        // the letter e would be read as one escape. The bytes are UTF-8, which the message must be
        // decoded from.
        throw std::runtime_error("Gr\xC3\xB6\xC3\x9F"
                                 "e");
    });
    ui::Application().Dispatch([] { throw ui::ERangeError(); });
    EXPECT_EQ(errors, (std::vector<std::wstring>{L"Velmora.exe is missing.", L"Gr\u00F6\u00DFe",
                                                 L"Range check error"}));
}

TEST_F(Application, AbortIsSilent) {
    ui::Application().Dispatch([] { throw ui::EAbort(); });
    EXPECT_TRUE(errors.empty());
    // From a handler fired inside another: both end, and still nothing is shown.
    ui::TCheckBox box(nullptr, "box");
    ui::TButton button(nullptr, "button");
    box.OnClick = [] { throw ui::EAbort(); };
    bool after = false;
    button.OnClick = [&] {
        // The change from unchecked fires box.OnClick inside this handler. EAbort leaves
        // SetChecked as an exception, so the next line is not reached.
        box.SetChecked(true);
        after = true;
    };
    button.Click();
    EXPECT_FALSE(after);
    EXPECT_TRUE(errors.empty());
}

// If the nested dispatch caught the exception itself, caught would stay empty and errors would
// hold "inner".
TEST_F(Application, NestedEventLetsTheExceptionReachTheOuterHandler) {
    ui::TCheckBox box(nullptr, "box");
    ui::TButton button(nullptr, "button");
    box.OnClick = [] { throw std::runtime_error("inner"); };
    std::string caught;
    button.OnClick = [&] {
        try {
            box.SetChecked(true); // fires the box's handler inside this one
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    button.Click();
    EXPECT_EQ(caught, "inner");
    EXPECT_TRUE(errors.empty());
}

TEST_F(Application, UncaughtNestedExceptionEndsTheOuterHandlerAndIsShownOnce) {
    ui::TCheckBox box(nullptr, "box");
    ui::TButton button(nullptr, "button");
    box.OnClick = [] { throw std::runtime_error("inner"); };
    bool after = false;
    button.OnClick = [&] {
        box.SetChecked(true);
        after = true;
    };
    // The exception passes through SetChecked and the rest of the handler but stops in Click, the
    // outermost event, so the test itself goes on.
    button.Click();
    EXPECT_FALSE(after);
    EXPECT_EQ(errors, std::vector<std::wstring>{L"inner"});
    // The next event is outermost again.
    button.OnClick = [] { throw std::runtime_error("again"); };
    // Checks that the unwinding undid the nesting. Were the application still to count itself
    // inside an event, this exception would leave Click instead of becoming the second message.
    button.Click();
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(Application, NestedAbortEndsTheOuterHandlerSilently) {
    ui::TCheckBox box(nullptr, "box");
    box.OnClick = [] { throw ui::EAbort(); };
    bool after = false;
    // Here the outermost level is a direct Dispatch, not a control's event; the rule is the same.
    ui::Application().Dispatch([&] {
        box.SetChecked(true);
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(errors.empty());
}

// Global because CreateForm constructs the forms without arguments, so their handlers have no test
// local to write to. A test that reads it must clear it first.
std::vector<std::string> journal;

class TFirstForm : public ui::TForm {
public:
    TFirstForm() {
        // Set in the constructor, so it is in place when CreateForm fires it. The entry is written
        // before the throw, so the journal records the failed creation too.
        OnCreate = [] {
            journal.push_back("first create");
            throw std::runtime_error("create failed");
        };
        OnDestroy = [] { journal.push_back("first destroy"); };
        OnShow = [] { journal.push_back("first show"); };
    }
};

class TSecondForm : public ui::TForm {
public:
    TSecondForm() {
        OnCreate = [] { journal.push_back("second create"); };
        OnDestroy = [] { journal.push_back("second destroy"); };
        OnShow = [] {
            journal.push_back("second show");
            throw std::runtime_error("show failed");
        };
    }
};

TEST_F(Application, FormsAreOwnedAndDestroyedInReverseOrder) {
    journal.clear();
    auto& first = ui::Application().CreateForm<TFirstForm>();
    auto& second = ui::Application().CreateForm<TSecondForm>();
    // The first form created becomes the main form, even though its OnCreate threw.
    EXPECT_EQ(ui::Application().MainForm(), &first);
    EXPECT_EQ(errors, std::vector<std::wstring>{L"create failed"}); // and the form still exists
    EXPECT_FALSE(second.Visible());
    ui::Application().DestroyForms();
    EXPECT_EQ(journal, (std::vector<std::string>{"first create", "second create", "second destroy",
                                                 "first destroy"}));
    EXPECT_EQ(ui::Application().MainForm(), nullptr);
}

TEST_F(Application, ShowModalFromAHandlerReportsAFailingShowAndStillOpens) {
    journal.clear();
    // Created first so that it is the main form; closing the second one then must not quit.
    ui::Application().CreateForm<TFirstForm>();
    auto& second = ui::Application().CreateForm<TSecondForm>();
    // Drops the "create failed" message of the first form, leaving only what the show reports.
    errors.clear();
    bool after = false;
    ui::TButton button(nullptr, "button");
    button.OnClick = [&] {
        // Unlike SetChecked above, ShowModal does not pass the handler's exception on: it is
        // reported at once, although this is a nested event, and the next line runs.
        second.ShowModal();
        after = true;
    };
    button.Click();
    // ShowModal has returned while the form is still open and modal, so code after it must not
    // take the form for closed.
    EXPECT_TRUE(after);
    EXPECT_TRUE(second.Visible());
    EXPECT_TRUE(second.Modal());
    EXPECT_EQ(errors, std::vector<std::wstring>{L"show failed"});
    second.Close();
    EXPECT_FALSE(second.Visible());
    EXPECT_EQ(backend->Quits, 0) << "only the main form's closing ends the program";
}

TEST_F(Application, ClosingTheMainFormTerminates) {
    auto& main = ui::Application().CreateForm<TSecondForm>();
    main.Show();
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(backend->Quits, 0);
    main.Close();
    EXPECT_EQ(backend->Quits, 1);
}

// A window system that makes no window leaves the forms headless: created, shown, run and closed
// as without one.
TEST_F(Application, FormsStayHeadlessUnderAWindowSystemThatMakesNoWindow) {
    auto& main = ui::Application().CreateForm<TSecondForm>();
    EXPECT_FALSE(main.HandleAllocated());
    // Starts as true so that the check below also fails if OnShow never runs.
    bool windowWhenShown = true;
    // Replaces the throwing handler from the constructor. Nothing here calls Show: Run shows the
    // main form, and closing it from its own OnShow asks for the quit.
    main.OnShow = [&main, &windowWhenShown] {
        windowWhenShown = main.HandleAllocated();
        main.Close();
    };
    // The forms are gone when this returns, so main must not be used afterwards.
    EXPECT_EQ(ui::Application().Run(), 0);
    EXPECT_FALSE(windowWhenShown);
    EXPECT_EQ(backend->Quits, 1);
    EXPECT_EQ(ui::Application().MainForm(), nullptr) << "Run destroys the forms";
}

TEST_F(Application, PromptIsTheWindowSystemsWithEverythingItShows) {
    struct TAsked {
        std::wstring Text;
        ui::TMsgDlgType Type;
        ui::TMsgDlgButtons Buttons;
        ui::TModalResult Default;
        // Compares all four members, so one comparison of the vectors checks every argument and
        // that there was exactly one prompt.
        bool operator==(const TAsked&) const = default;
    };
    std::vector<TAsked> asked;
    backend->OnPrompt = [&](const std::wstring& text, ui::TMsgDlgType type,
                            ui::TMsgDlgButtons buttons, ui::TModalResult defaultButton) {
        asked.push_back({text, type, buttons, defaultButton});
        // Differs from the default button, Yes, so the result can only have come from the backend.
        return ui::TModalResult::No;
    };
    EXPECT_EQ(ui::Application().MessagePrompt(L"?", ui::TMsgDlgType::Warning, ui::mbYes | ui::mbNo,
                                              ui::TModalResult::Yes),
              ui::TModalResult::No);
    EXPECT_EQ(asked, (std::vector<TAsked>{{L"?", ui::TMsgDlgType::Warning, ui::mbYes | ui::mbNo,
                                           ui::TModalResult::Yes}}));
}

// Without any window system nobody answers a prompt: as if it were closed.
TEST(HeadlessApplication, PromptIsCancel) {
    // A plain TEST without the fixture, so no test backend is installed; one left over from
    // another test would make the next check meaningless.
    ASSERT_EQ(ui::Application().Backend(), nullptr);
    EXPECT_EQ(ui::Application().MessagePrompt(L"?", ui::TMsgDlgType::Information,
                                              ui::mbYes | ui::mbNo | ui::mbCancel,
                                              ui::TModalResult::Yes),
              ui::TModalResult::Cancel);
}

} // namespace
