// Two programs saving settings at once through the core library (the launcher, and the game it
// started): each save must keep the other's keys, and a reader must never see a torn file.
#include "tests/unit/CoreLibraryFixture.h"
#include "velmoradll/IniDocument.h"
#include "velmoradll/StoreFile.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace StoreTest;

namespace {

constexpr int cKeys = 6;
constexpr int cRounds = 12;

// Writer w saves, round after round, each of its own keys "w<i>" = round, then the key both
// writers share. After n of its own saves its key i holds the number of times it was saved.
std::string KeyName(char writer, int i) {
    return std::string(1, writer) + std::to_string(i);
}

int32_t ValueAfter(int saves, int i) {
    return saves > i ? (saves - 1 - i) / cKeys + 1 : 0;
}

int32_t SharedValue(char writer, int round) {
    return (writer - 'a' + 1) * 1000 + round;
}

// One writer's saves; false when the library refused one.
bool SaveRounds(corelib::TVelmoraDLL& core, char writer) {
    for (int round = 1; round <= cRounds; ++round) {
        for (int i = 0; i < cKeys; ++i)
            if (core.INI_WriteInt("Game", KeyName(writer, i).c_str(), round, 0) != 1)
                return false;
        if (core.INI_WriteInt("Game", "shared", SharedValue(writer, round), 1) != 1)
            return false;
    }
    return true;
}

// The saves of a writer the file holds, or nullopt when its keys are not the state after some
// number of its saves (a save lost, or a torn file).
std::optional<int> SavesIn(const velmoradll::TIniDocument& document, char writer) {
    int saves = 0;
    std::vector<int32_t> values;
    for (int i = 0; i < cKeys; ++i) {
        const std::optional<std::string> text = document.Find("Game", KeyName(writer, i));
        int32_t value = 0;
        if (text && std::from_chars(text->data(), text->data() + text->size(), value).ptr !=
                        text->data() + text->size())
            return std::nullopt;
        values.push_back(value);
        saves += value;
    }
    for (int i = 0; i < cKeys; ++i)
        if (values[static_cast<std::size_t>(i)] != ValueAfter(saves, i))
            return std::nullopt;
    return saves;
}

// Both writers, each as its own process where the system has fork (its own lock handle and
// memory, as the game has), else as its own thread (each save opens its own lock handle).
class TTwoWriters {
public:
    explicit TTwoWriters(corelib::TVelmoraDLL& core) {
#ifdef _WIN32
        for (char writer : {'a', 'b'})
            threads.emplace_back([&core, this, writer] {
                if (!SaveRounds(core, writer))
                    ++failures;
                ++finished;
            });
#else
        for (char writer : {'a', 'b'}) {
            const pid_t child = fork();
            if (child == 0)
                _exit(SaveRounds(core, writer) ? 0 : 1);
            children.push_back(child);
        }
#endif
    }

    bool Running() {
#ifdef _WIN32
        return finished.load() < 2;
#else
        for (pid_t& child : children) {
            int status = 0;
            if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                    ++failures;
                child = 0;
            }
        }
        for (pid_t child : children)
            if (child > 0)
                return true;
        return false;
#endif
    }

    // Saves the library refused (lock not taken in time, file unreadable, disk error).
    int Failures() const {
        return failures;
    }

    ~TTwoWriters() {
#ifdef _WIN32
        for (std::thread& t : threads)
            t.join();
#else
        while (Running())
            std::this_thread::yield();
#endif
    }

private:
#ifdef _WIN32
    std::vector<std::thread> threads;
    std::atomic<int> finished{0};
    std::atomic<int> failures{0};
#else
    std::vector<pid_t> children;
    int failures = 0;
#endif
};

using StoreConcurrentWriters = CoreLibraryTest;

// Every line is the section header or a whole "key=number" line, and each writer's keys show
// the state after some number of its saves, never fewer than seen before.
void CheckWhole(const std::string& text, int (&seen)[2]) {
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n') << "torn file:\n" << text;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
        if (line.empty() || line == "[Game]")
            continue;
        const std::size_t equals = line.find('=');
        ASSERT_NE(equals, std::string::npos) << "torn line \"" << line << "\" in:\n" << text;
        int32_t value = 0;
        const char* last = line.data() + line.size();
        ASSERT_EQ(std::from_chars(line.data() + equals + 1, last, value).ptr, last)
            << "torn line \"" << line << "\" in:\n"
            << text;
    }
    const auto document = velmoradll::TIniDocument::Parse(text);
    for (char writer : {'a', 'b'}) {
        const std::optional<int> saves = SavesIn(document, writer);
        ASSERT_TRUE(saves.has_value()) << "writer " << writer << " lost a save:\n" << text;
        int& before = seen[writer - 'a'];
        ASSERT_GE(*saves, before) << "writer " << writer << " lost a save:\n" << text;
        before = *saves;
    }
}

using StoreConcurrentWriters = CoreLibraryTest;

TEST_F(StoreConcurrentWriters, NeitherLosesTheOthersKeysAndNoReaderSeesATornFile) {
    int seen[2] = {0, 0};
    {
        TTwoWriters writers(Core());
        // Read while they write, as the library reads (on Windows sharing the file with a
        // writer that replaces it): every file seen is whole, and a save once seen stays.
        // The reader pauses between reads, as the game does: Windows cannot replace a file
        // while any handle to it is open, so a reader that never lets go would make a save
        // give up (cleanly) after its retries.
        while (writers.Running()) {
            const velmoradll::TFileContents contents = velmoradll::ReadWholeFile(store);
            ASSERT_NE(contents.state, velmoradll::TFileState::Unreadable);
            if (contents.state == velmoradll::TFileState::Read) { // else no save yet
                ASSERT_NO_FATAL_FAILURE(CheckWhole(contents.text, seen));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(writers.Failures(), 0);
    }
    ASSERT_NO_FATAL_FAILURE(CheckWhole(ReadText(store), seen));
    EXPECT_EQ(seen[0], cKeys * cRounds);
    EXPECT_EQ(seen[1], cKeys * cRounds);

    // Both finished: every key holds its writer's last value, the shared key the last writer's.
    for (char writer : {'a', 'b'})
        for (int i = 0; i < cKeys; ++i)
            EXPECT_EQ(Core().INI_ReadInt("Game", KeyName(writer, i).c_str(), -1), cRounds)
                << KeyName(writer, i);
    const int32_t shared = Core().INI_ReadInt("Game", "shared", -1);
    EXPECT_TRUE(shared == SharedValue('a', cRounds) || shared == SharedValue('b', cRounds))
        << shared;
}

} // namespace
