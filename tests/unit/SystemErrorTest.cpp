// The system's text for an error code goes into messages a player reads ("...: <text>."): it
// must be the system's sentence without its own full stop and line break, and a code the system
// has no text for must still say which code it was.
#include "platform/SystemError.h"

#include "translation/Translation.h"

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

// Japanese and Chinese Windows close their texts with an ideographic full stop, and so do the
// messages' translations: the message must close with one stop, in every language.
TEST(SystemError, SystemTextInAMessageEndsWithOneFullStop) {
    struct TCase {
        const char* Language;
        std::string SystemText;
        std::string Message;
    };
    const TCase cases[] = {
        // "指定されたモジュールが見つかりません。", Japanese Windows' ERROR_MOD_NOT_FOUND
        {"ja",
         "\xE6\x8C\x87\xE5\xAE\x9A\xE3\x81\x95\xE3\x82\x8C\xE3\x81\x9F\xE3\x83\xA2\xE3\x82\xB8"
         "\xE3\x83\xA5\xE3\x83\xBC\xE3\x83\xAB\xE3\x81\x8C\xE8\xA6\x8B\xE3\x81\xA4\xE3\x81\x8B"
         "\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93\xE3\x80\x82\r\n",
         // "コア ライブラリ C:\game\ext\VelmoraDLL.dll を読み込めませんでした: " and the text
         "\xE3\x82\xB3\xE3\x82\xA2 \xE3\x83\xA9\xE3\x82\xA4\xE3\x83\x96\xE3\x83\xA9\xE3\x83\xAA "
         "C:\\game\\ext\\VelmoraDLL.dll "
         "\xE3\x82\x92\xE8\xAA\xAD\xE3\x81\xBF\xE8\xBE\xBC\xE3\x82\x81"
         "\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93\xE3\x81\xA7\xE3\x81\x97\xE3\x81\x9F: "
         "\xE6\x8C\x87\xE5\xAE\x9A\xE3\x81\x95\xE3\x82\x8C\xE3\x81\x9F\xE3\x83\xA2\xE3\x82\xB8"
         "\xE3\x83\xA5\xE3\x83\xBC\xE3\x83\xAB\xE3\x81\x8C\xE8\xA6\x8B\xE3\x81\xA4\xE3\x81\x8B"
         "\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93\xE3\x80\x82"},
        // "アクセスが拒否されました．", with the full-width full stop
        {"ja",
         "\xE3\x82\xA2\xE3\x82\xAF\xE3\x82\xBB\xE3\x82\xB9\xE3\x81\x8C\xE6\x8B\x92\xE5\x90\xA6"
         "\xE3\x81\x95\xE3\x82\x8C\xE3\x81\xBE\xE3\x81\x97\xE3\x81\x9F\xEF\xBC\x8E",
         "\xE3\x82\xB3\xE3\x82\xA2 \xE3\x83\xA9\xE3\x82\xA4\xE3\x83\x96\xE3\x83\xA9\xE3\x83\xAA "
         "C:\\game\\ext\\VelmoraDLL.dll "
         "\xE3\x82\x92\xE8\xAA\xAD\xE3\x81\xBF\xE8\xBE\xBC\xE3\x82\x81"
         "\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93\xE3\x81\xA7\xE3\x81\x97\xE3\x81\x9F: "
         "\xE3\x82\xA2\xE3\x82\xAF\xE3\x82\xBB\xE3\x82\xB9\xE3\x81\x8C\xE6\x8B\x92\xE5\x90\xA6"
         "\xE3\x81\x95\xE3\x82\x8C\xE3\x81\xBE\xE3\x81\x97\xE3\x81\x9F\xE3\x80\x82"},
        // "找不到指定的模块。" -> "无法加载核心库 C:\game\ext\VelmoraDLL.dll：找不到指定的模块。"
        {"zh_CN",
         "\xE6\x89\xBE\xE4\xB8\x8D\xE5\x88\xB0\xE6\x8C\x87\xE5\xAE\x9A\xE7\x9A\x84"
         "\xE6\xA8\xA1\xE5\x9D\x97\xE3\x80\x82\r\n",
         "\xE6\x97\xA0\xE6\xB3\x95\xE5\x8A\xA0\xE8\xBD\xBD\xE6\xA0\xB8\xE5\xBF\x83\xE5\xBA\x93 "
         "C:\\game\\ext\\VelmoraDLL.dll\xEF\xBC\x9A\xE6\x89\xBE\xE4\xB8\x8D\xE5\x88\xB0\xE6\x8C\x87"
         "\xE5\xAE\x9A\xE7\x9A\x84\xE6\xA8\xA1\xE5\x9D\x97\xE3\x80\x82"},
        {"", "The specified module could not be found. \r\n",
         "The core library C:\\game\\ext\\VelmoraDLL.dll could not be loaded: The specified module "
         "could not be found."},
    };
    for (const TCase& c : cases) {
        translation::SelectLanguage(c.Language);
        ASSERT_EQ(translation::SelectedLanguage() != nullptr, *c.Language != '\0') << c.Language;
        EXPECT_EQ(translation::Format("The core library %s could not be loaded: %s.",
                                      {"C:\\game\\ext\\VelmoraDLL.dll",
                                       platform::WithoutClosingStop(c.SystemText)}),
                  c.Message)
            << c.Language;
    }
    translation::SelectLanguage("");
}

TEST(SystemError, WithoutClosingStopKeepsTheRest) {
    struct TCase {
        std::string Text;
        std::string Expected;
    };
    const TCase cases[] = {
        {"Access is denied.\r\n", "Access is denied"},
        {"a\xE3\x80\x82 .\n\xEF\xBC\x8E", "a"}, // "a。 .\n．": stops and spaces mixed
        {"\xE3\x82\x82", "\xE3\x82\x82"},       // "も": ends in the stop's last byte
        {"v1.2 (x)", "v1.2 (x)"},               //
        {"\xE3\x80\x82\r\n", ""},               //
        {"", ""},                               //
    };
    for (const TCase& c : cases)
        EXPECT_EQ(platform::WithoutClosingStop(c.Text), c.Expected) << c.Text;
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
