// The system's text for an error code goes into messages a player reads ("...: <text>."): it
// must be the system's sentence without its own full stop and line break, and a code the system
// has no text for must still say which code it was.
#include "platform/SystemError.h"

#include <cerrno>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Its wording differs between systems (and between Windows and Wine): only its form is checked.
#ifdef _WIN32
constexpr uint32_t cFileNotFound = ERROR_FILE_NOT_FOUND;
#else
constexpr uint32_t cFileNotFound = ENOENT;
#endif

TEST(SystemError, KnownCodeIsTheSystemsSentenceWithoutItsEnding) {
    const std::string text = platform::SystemErrorText(cFileNotFound);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text, "error " + std::to_string(cFileNotFound)) << "the system has a text for it";
    for (char ending : {'.', '\n', '\r', ' '})
        EXPECT_NE(text.back(), ending) << text;
}

#ifdef _WIN32
TEST(SystemError, CodeWithoutTextNamesTheCode) {
    // Customer-defined codes (bit 29) have no system text.
    EXPECT_EQ(platform::SystemErrorText(0x20001234u), "error 536875572");
}

TEST(SystemError, LastErrorIsTheThreadsOwn) {
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(platform::LastSystemErrorText(), platform::SystemErrorText(ERROR_ACCESS_DENIED));
}
#endif

} // namespace
