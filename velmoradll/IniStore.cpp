#include "velmoradll/IniStore.h"

#include "velmoradll/IniDocument.h"
#include "velmoradll/StoreFile.h"

#include <system_error>

namespace velmoradll {

namespace {

#ifdef _WIN32
constexpr std::string_view cNewline = "\r\n";
#else
constexpr std::string_view cNewline = "\n";
#endif

std::filesystem::path Beside(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path other = file;
    other += suffix;
    return other;
}

} // namespace

TIniStore::TIniStore(std::filesystem::path storeFile) : file(std::move(storeFile)) {}

std::filesystem::path TIniStore::TemporaryFile() const {
    return Beside(file, ".tmp");
}

std::filesystem::path TIniStore::LockFile() const {
    return Beside(file, ".lock");
}

std::optional<std::string> TIniStore::Read(std::string_view section, std::string_view key) const {
    if (file.empty())
        return std::nullopt;
    TFileContents contents = ReadWholeFile(file);
    if (contents.state != TFileState::Read)
        return std::nullopt;
    return TIniDocument::Parse(contents.text, cNewline).Find(section, key);
}

bool TIniStore::Write(std::string_view section, std::string_view key,
                      std::string_view value) const {
    if (file.empty())
        return false;
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    TFileLock lock(LockFile(), lockTimeout);
    if (!lock.Held())
        return false;
    // Read again under the lock: another process may have written since our last read.
    TFileContents contents = ReadWholeFile(file);
    if (contents.state == TFileState::Unreadable)
        return false;
    TIniDocument document = TIniDocument::Parse(contents.text, cNewline);
    if (!document.Set(section, key, value))
        return false;
    std::string text = document.Text();
    if (contents.state == TFileState::Read && text == contents.text)
        return true;
    std::filesystem::path temporary = TemporaryFile();
    if (!WriteFileDurably(temporary, text, file)) {
        RemoveFileQuietly(temporary);
        return false;
    }
    if (beforeReplace)
        beforeReplace();
    if (!ReplaceFileAtomically(temporary, file)) {
        RemoveFileQuietly(temporary);
        return false;
    }
    return true;
}

} // namespace velmoradll
